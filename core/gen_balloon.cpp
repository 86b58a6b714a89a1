/*
 * Registers GenBalloon and its serialized fields by name; hasGen and onGenBalloon are left out,
 * being runtime state.
 */
#include "core/gen_balloon.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(GenBalloon)
    .field("balloonPrefab", &GenBalloon::balloonPrefab)
    .field("partical", &GenBalloon::partical)
    .field("mass", &GenBalloon::mass)
    .field("gravity", &GenBalloon::gravity)
    .field("drag", &GenBalloon::drag);
