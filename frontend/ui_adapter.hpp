#pragma once

#include "engine/object/behaviour.hpp"

// Keeps a full-screen panel clear of the notch and the home bar on the one tall phone screen
// (1125 x 2436) that needs it; every other screen is left as laid out.
class UIAdapter : public engine::Behaviour {
 public:
  static bool isIphoneX();
  static int getTopCut() { return 75; }
  static int getBottomCut() { return 70; }
  static bool neetCutBottom() { return false; }

  void awake() override;
};
