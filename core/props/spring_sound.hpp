#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/spring_joint2d.hpp"

// A spring's sound: once, the first time the loose end is at least its rest length away.
class SpringSound : public engine::Behaviour {
 public:
  engine::Ref<engine::SpringJoint2D> sj = {};
  engine::Ref<engine::Rigidbody2D> mine = {};
  bool soundPlayed = false;

  void start() override;
  void update() override;
};
