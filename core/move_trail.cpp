/*
 * Registers both track ends as fields under their own names.
 */
#include "core/move_trail.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(MoveTrail).field("start", &MoveTrail::start).field("end", &MoveTrail::end);
