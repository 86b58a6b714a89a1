#pragma once

#include "frontend/button_toggle.hpp"

// Switches the sound effects on and off.
class ButtonToggleSound : public ButtonToggle {
 public:
  void start() override;

 protected:
  void onToggle() override;
};
