#pragma once

#include "engine/object/behaviour.hpp"

// Removes its object after a while: game time, or real time (dialogs stop game time).
class DestroyOnTime : public engine::Behaviour {
 public:
  float time = 0;
  bool inDependenceTimeScale = false;

  void start() override;
};
