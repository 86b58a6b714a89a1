#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"

// The catapult's arm: its sound plays once, the first time the arm flings upwards fast.
class CatapultSound : public engine::Behaviour {
 public:
  float soundSpeed = 5;
  engine::Ref<engine::Rigidbody2D> mine = {};
  bool soundPlayed = false;

  void start() override;
  void update() override;
};
