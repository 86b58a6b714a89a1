/*
 * Rewrites both ends of the line on each update so that it follows the two objects; awake first
 * gives the renderer at least the two points that update writes to.
 */
#include "core/props/linescript.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(Linescript).field("ConnectedObj", &Linescript::ConnectedObj);

void Linescript::awake() {
  linerend = getComponent<engine::LineRenderer>();
  if (linerend && linerend->positionCount() < 2) linerend->positionCount(2);
}

void Linescript::update() {
  if (!linerend || !ConnectedObj) return;
  linerend->setPosition(0, transform().position());
  linerend->setPosition(1, ConnectedObj->transform().position());
}
