// Lets particles that collide hit the physics world's solid colliders.
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {

namespace {

// The shapes where a system's particles are this step; its paths are cast against those.
// Outside a system's step there are none, and a path is cast through the whole world.
PhysicsWorld::AreaCasts& area() {
  static PhysicsWorld::AreaCasts casts;
  return casts;
}

std::optional<ParticleHit> firstSolidHit(Vec2 from, Vec2 to) {
  auto hit = area().linecast(from, to);
  if (!hit || !hit->collider) return std::nullopt;
  return ParticleHit{&hit->collider->gameObject(), hit->point, hit->normal};
}

void gatherSolids(Vec2 min, Vec2 max) {
  PhysicsWorld::instance().gatherArea(min, max, false, area());
}

[[maybe_unused]] const bool installed = [] {
  ParticleSystem::setCollisionQuery(&firstSolidHit, &gatherSolids);
  return true;
}();

}  // namespace

}  // namespace engine
