#pragma once

#include "engine/object/behaviour.hpp"

// The help banner after repeated useless taps: slides down, stays 2 s, slides back up.
class UselessClickHint : public engine::Behaviour {
 public:
  static constexpr float ANIM_TIME = 0.5f;
  static constexpr float kTravel = 2.2f;
  static constexpr float kShowTime = 2.0f;

  bool showed = false;

  void showHint();
  void hideHint();
};
