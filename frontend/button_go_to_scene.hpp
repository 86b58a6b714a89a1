#pragma once

#include <string>

#include "frontend/button_base.hpp"

// Changes to `scene` through the covered scene change; with acceptKeyBack the back key does
// the same while no dialog is open.
class ButtonGoToScene : public ButtonBase {
 public:
  std::string scene = {};
  bool acceptKeyBack = false;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void OnClick() override;

 private:
  // Whether a dialog was open when the last frame ended: the press that closes the top dialog
  // must not also change the scene, whichever of the two sees the key first.
  bool dialogOpenLastFrame_ = false;
};
