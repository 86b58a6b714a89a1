// Lets particles that collide hit the physics world's solid colliders.
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {

namespace {

// Inside a pass the world was brought up to date when the pass began; the particles' own
// moves change nothing in it, so every ray of the pass can skip that step.
int passDepth = 0;

std::optional<ParticleHit> firstSolidHit(Vec2 from, Vec2 to) {
  PhysicsWorld& world = PhysicsWorld::instance();
  auto hit = passDepth > 0 ? world.linecastAsIs(from, to, false) : world.linecast(from, to, false);
  if (!hit || !hit->collider) return std::nullopt;
  return ParticleHit{&hit->collider->gameObject(), hit->point, hit->normal};
}

[[maybe_unused]] const bool installed = [] {
  ParticleSystem::setCollisionQuery(&firstSolidHit);
  ParticleSystem::setCollisionPass(
      [] {
        if (passDepth++ == 0) PhysicsWorld::instance().sync();
      },
      [] { --passDepth; });
  return true;
}();

}  // namespace

}  // namespace engine
