#pragma once

#include "frontend/button_base.hpp"

// A button that clicks.
class ButtonSound : public ButtonBase {
 public:
  void OnClick() override;
};
