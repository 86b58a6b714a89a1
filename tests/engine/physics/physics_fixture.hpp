#pragma once

#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "tests/support/engine_fixture.hpp"

namespace physics_test {

using namespace engine;

// Writes the physics call-backs it receives as "enter:Other", "stay:Other", "exit:Other",
// "hit:Other", "part:Other", "break".
class EventLog : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> hits;
  float breakForce = 0;

  void onTriggerEnter2D(Collider2D& other) override { add("enter", other); }
  void onTriggerStay2D(Collider2D& other) override { add("stay", other); }
  void onTriggerExit2D(Collider2D& other) override { add("exit", other); }
  void onCollisionEnter2D(const Collision2D& c) override {
    hits.push_back(c);
    events.push_back("hit:" + c.gameObject()->name());
  }
  void onCollisionExit2D(const Collision2D& c) override {
    events.push_back("part:" + c.gameObject()->name());
  }
  void onJointBreak2D(Joint2D&, float force) override {
    events.push_back("break");
    breakForce = force;
  }
  int count(const std::string& event) const;

 private:
  void add(const char* what, Collider2D& other);
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  // A fixed box of the given size centred at the position.
  GameObject& ground(Vec2 position = {0, 0}, Vec2 size = {20, 1}, std::string name = "Ground");
  // A dynamic box (1 x 1 unless told otherwise).
  Rigidbody2D& box(Vec2 position, std::string name = "Box", Vec2 size = {1, 1});
  Rigidbody2D& ball(Vec2 position, float radius = 0.25f, std::string name = "Ball");
  // Runs frames of 1/60 s for the given seconds of real time.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace physics_test
