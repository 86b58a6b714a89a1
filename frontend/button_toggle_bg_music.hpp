#pragma once

#include "frontend/button_toggle.hpp"

// Switches the background music on and off; the music follows at once.
class ButtonToggleBgMusic : public ButtonToggle {
 public:
  void start() override;

 protected:
  void onToggle() override;
};
