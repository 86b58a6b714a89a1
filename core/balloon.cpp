/*
 * Registers Balloon as a scene component, with no fields.
 */
#include "core/balloon.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(Balloon);
