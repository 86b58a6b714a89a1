// Lets particles that collide hit the physics world's solid colliders.
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {

namespace {

std::optional<ParticleHit> firstSolidHit(Vec2 from, Vec2 to) {
  auto hit = PhysicsWorld::instance().linecast(from, to, false);
  if (!hit || !hit->collider) return std::nullopt;
  return ParticleHit{&hit->collider->gameObject(), hit->point, hit->normal};
}

[[maybe_unused]] const bool installed = [] {
  ParticleSystem::setCollisionQuery(&firstSolidHit);
  return true;
}();

}  // namespace

}  // namespace engine
