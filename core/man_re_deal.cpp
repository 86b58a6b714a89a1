/*
 * Walks the whole tree below its object on awake, handling each child before that child's own
 * children; the object itself is left as it is.
 */
#include "core/man_re_deal.hpp"

#include "core/real_time_particle.hpp"
#include "economy/man_skin.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"

SPLASH_COMPONENT(ManReDeal).field("baseOrder", &ManReDeal::baseOrder);

void ManReDeal::awake() {
  deal(gameObject());
}

void ManReDeal::deal(engine::GameObject& object) {
  for (auto& child : object.children()) {
    if (auto* sprite = child->getComponent<engine::SpriteRenderer>()) {
      // Added rather than assigned, so stacking within the figure is kept: with baseOrder 100,
      // orders 1 and 2 become 101 and 102.
      sprite->sortingOrder += baseOrder;
      auto* skin = child->addComponent<ManSkin>();
      skin->key = sprite->sprite ? sprite->sprite->name : std::string();
    }
    if (auto* particles = child->getComponent<engine::ParticleSystem>()) {
      particles->sortingOrder += baseOrder;
      child->addComponent<RealTimeParticle>();
    }
    deal(*child);
  }
}
