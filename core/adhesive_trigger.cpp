/*
 * Compares each dismissed object with trigger and, on a match, switches the Rigidbody2D beside it
 * to Dynamic; with no trigger set it never listens.
 */
#include "core/adhesive_trigger.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/physics/rigidbody2d.hpp"

SPLASH_COMPONENT(AdhesiveTrigger).field("trigger", &AdhesiveTrigger::trigger);

void AdhesiveTrigger::start() {
  if (trigger) listen();
}

void AdhesiveTrigger::onItemClick(engine::GameObject* obj) {
  if (!obj || !trigger || obj != trigger.get()) return;
  if (auto* rb = getComponent<engine::Rigidbody2D>())
    rb->bodyType(engine::RigidbodyType2D::Dynamic);
}
