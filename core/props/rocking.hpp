#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// Drops rocks in waves for as long as the level runs: waveCount rocks 0.3 s apart, then a
// pause of interval seconds. Each rock is a copy of the inactive `rock` and lasts 3 s.
class Rocking : public engine::Behaviour {
 public:
  static constexpr float kRockGap = 0.3f;    // seconds of game time
  static constexpr float kRockLifetime = 3;  // seconds of game time

  engine::Ref<engine::GameObject> rock = {};
  int waveCount = 3;
  float interval = 1;

  void start() override;

 private:
  engine::Routine drop();
};
