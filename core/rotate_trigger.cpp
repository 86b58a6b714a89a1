/*
 * Starts listening in start and enables the rotation when the reported object is the trigger
 * itself; a null object or an unset trigger matches nothing.
 */
#include "core/rotate_trigger.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(RotateTrigger)
    .field("trigger", &RotateTrigger::trigger)
    .field("rotate", &RotateTrigger::rotate);

void RotateTrigger::start() {
  listen();
}

void RotateTrigger::onItemClick(engine::GameObject* obj) {
  if (!obj || !trigger || obj != trigger.get()) return;
  if (rotate) rotate->enabled(true);
}
