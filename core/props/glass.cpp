/*
 * Destroys the pane when the first contact's normal impulse reaches brokenForce; at the default of
 * 60, an impulse of 60 breaks it and 59 does not.
 */
#include "core/props/glass.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/physics_types.hpp"

SPLASH_COMPONENT(Glass).field("brokenForce", &Glass::brokenForce);

void Glass::onCollisionEnter2D(const engine::Collision2D& collision) {
  // Contact 0 may be read only when there is one, and a pane already on its way out ignores
  // further hits.
  if (collision.contactCount() == 0 || gameObject().isDestroying()) return;
  if (collision.getContact(0).normalImpulse >= brokenForce) engine::destroy(gameObject());
}
