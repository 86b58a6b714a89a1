/*
 * Resolves a collision's other object through its collider, a type the header only
 * forward-declares, yielding nullptr without one.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/object/game_object.hpp"
#include "engine/physics/collider2d.hpp"

namespace engine {

GameObject* Collision2D::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
