#pragma once

#include "engine/object/behaviour.hpp"

// Turns its object about the view axis while enabled (level scenes start it disabled and let a
// RotateTrigger switch it on).
class CRotate : public engine::Behaviour {
 public:
  float speed = 0;  // degrees per second
  bool useUnscaledTime = false;

  void update() override;
};
