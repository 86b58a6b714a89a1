/*
 * Registers a dialog that adds no fields of its own.
 */
#include "frontend/dialog_video_loading.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(DialogVideoLoading).base<Dialog>();
