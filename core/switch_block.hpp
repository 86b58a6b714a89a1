#pragma once

#include "engine/object/behaviour.hpp"

// A block that a Switch releases: it shrinks towards its left end in 0.3 s and is removed.
class SwitchBlock : public engine::Behaviour {
 public:
  static constexpr float kShrinkTime = 0.3f;

  void dismiss();

 private:
  bool dismissing_ = false;
};
