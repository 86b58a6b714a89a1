#include "economy/dialog_lottery.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(DialogLottery).base<Dialog>();
