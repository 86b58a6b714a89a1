#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/timers.hpp"

// Draws the eye to a button: a quick squash and bounce every two seconds, in real time so it
// also runs while a dialog holds the game still. Started from the scene (shakeRewardBtn).
class ButtonShake : public engine::Behaviour {
 public:
  float delay = 0;  // kept for the scenes that set it; the loop has its own rhythm

  void shakeRewardBtn();
  bool isShaking() const { return loop_.running() || next_.pending(); }

 private:
  engine::Routine shakeOnce();

  engine::RoutineHandle loop_ = {};
  engine::TimerHandle next_ = {};
};
