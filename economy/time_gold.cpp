#include "economy/time_gold.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(TimeGold);
SPLASH_METHOD(TimeGold, onClaim);
