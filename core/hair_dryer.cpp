/*
 * Switches a dryer's effect and particle objects on when the clicked object is its trigger, and
 * off again through stop. start subscribes through listen, and work and stop are also registered
 * as methods callable by name.
 */
#include "core/hair_dryer.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(HairDryer)
    .field("effect", &HairDryer::effect)
    .field("particle", &HairDryer::particle)
    .field("trigger", &HairDryer::trigger);
SPLASH_METHOD(HairDryer, work);
SPLASH_METHOD(HairDryer, stop);

void HairDryer::start() {
  listen();
}

void HairDryer::onItemClick(engine::GameObject* obj) {
  if (obj && trigger && obj == trigger.get()) work();
}

void HairDryer::work() {
  if (effect) effect->setActive(true);
  if (particle) particle->setActive(true);
}

void HairDryer::stop() {
  if (effect) effect->setActive(false);
  if (particle) particle->setActive(false);
}
