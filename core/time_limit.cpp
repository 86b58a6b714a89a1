/*
 * Makes a level's three window lengths settable from its scene data.
 */
#include "core/time_limit.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(TimeLimit)
    .field("Time1", &TimeLimit::Time1)
    .field("Time2", &TimeLimit::Time2)
    .field("Time3", &TimeLimit::Time3);
