/*
 * A static front for the PhysicsWorld singleton that stores nothing itself. Settings go straight
 * to the world, and both the point and the segment queries use the value queriesHitTriggers has at
 * the time of the call.
 */
#include "engine/physics/physics2d.hpp"

#include "engine/physics/physics_world.hpp"

namespace engine {

Vec2 Physics2D::gravity() {
  return PhysicsWorld::instance().gravity();
}
void Physics2D::gravity(Vec2 value) {
  PhysicsWorld::instance().gravity(value);
}
bool Physics2D::queriesHitTriggers() {
  return PhysicsWorld::instance().queriesHitTriggers;
}
void Physics2D::queriesHitTriggers(bool on) {
  PhysicsWorld::instance().queriesHitTriggers = on;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
  auto hits = OverlapPointAll(point);
  // overlapPoint() returns its hits sorted, so the front one has the lowest z and, among equals,
  // the highest instanceId().
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
  auto& world = PhysicsWorld::instance();
  return world.overlapPoint(point, world.queriesHitTriggers);
}

std::optional<RaycastHit2D> Physics2D::Linecast(Vec2 from, Vec2 to) {
  auto& world = PhysicsWorld::instance();
  return world.linecast(from, to, world.queriesHitTriggers);
}

void Physics2D::syncTransforms() {
  PhysicsWorld::instance().sync();
}

}  // namespace engine
