#pragma once

#include "engine/object/behaviour.hpp"

// A clickable that a tap only hides for a while: it comes back after disAppearTime seconds of
// game time, without a sound and without telling the tap listeners.
class TimeDismissAppear : public engine::Behaviour {
 public:
  float disAppearTime = 2;

  void onClick();
};
