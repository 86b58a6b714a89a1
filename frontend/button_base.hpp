#pragma once

#include "engine/object/behaviour.hpp"

// Base of the game's buttons: on the first frame the most derived OnClick becomes a listener
// of the object's Button.
class ButtonBase : public engine::Behaviour {
 public:
  void start() override;
  virtual void OnClick() {}
};
