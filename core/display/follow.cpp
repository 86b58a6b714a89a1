/*
 * Rewrites the object's position in lateUpdate; without a target it stays where it is.
 */
#include "core/display/follow.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(Follow).field("target", &Follow::target).field("offset", &Follow::offset);

void Follow::lateUpdate() {
  if (target) transform().position(target->transform().position() + offset);
}
