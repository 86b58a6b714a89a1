/*
 * Registers the dialog under its own type; it adds nothing to Dialog.
 */
#include "frontend/dialog_no_internet.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(DialogNoInternet).base<Dialog>();
