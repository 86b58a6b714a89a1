#pragma once

#include <string>

#include "frontend/button_base.hpp"

// A watch-a-video button. Shows the rewarded video under its source name; with no video ready
// it tells the player why instead: no network, or the video is still loading.
class ButtonVideo : public ButtonBase {
 public:
  std::string VideoFrom = {};

  void OnClick() override;
};
