#include "economy/man_skin.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(ManSkin).field("key", &ManSkin::key);
