#pragma once

#include "frontend/dialog.hpp"

// Offers the hint of the level being played.
class DialogHintGuide : public Dialog {
 public:
  void onHint();
};
