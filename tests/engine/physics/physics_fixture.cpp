/*
 * Builds named test objects with a collider, adding a Rigidbody2D to those that should move, and
 * records physics call-backs as text that tests count by exact match.
 */
#include "tests/engine/physics/physics_fixture.hpp"

#include <algorithm>

#include "engine/physics/collider2d.hpp"

namespace physics_test {

int EventLog::count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void EventLog::add(const char* what, Collider2D& other) {
  events.push_back(std::string(what) + ":" + other.gameObject().name());
}

GameObject& PhysicsTest::ground(Vec2 position, Vec2 size, std::string name) {
  GameObject& o = createObject(std::move(name));
  o.transform().position(position);
  o.addComponent<BoxCollider2D>()->size(size);
  return o;
}

// Adds a Rigidbody2D, unlike ground(), whose object has a collider alone and so stays fixed. The
// object is reached through gameObject() on the returned body.
Rigidbody2D& PhysicsTest::box(Vec2 position, std::string name, Vec2 size) {
  GameObject& o = createObject(std::move(name));
  o.transform().position(position);
  o.addComponent<BoxCollider2D>()->size(size);
  return *o.addComponent<Rigidbody2D>();
}

Rigidbody2D& PhysicsTest::ball(Vec2 position, float radius, std::string name) {
  GameObject& o = createObject(std::move(name));
  o.transform().position(position);
  o.addComponent<CircleCollider2D>()->radius(radius);
  return *o.addComponent<Rigidbody2D>();
}

}  // namespace physics_test
