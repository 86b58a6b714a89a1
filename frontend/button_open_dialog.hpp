#pragma once

#include <string>

#include "frontend/button_base.hpp"
#include "frontend/dialog_show.hpp"
#include "frontend/dialog_type.hpp"

// Opens a dialog of `type` through the scene's DialogController.
class ButtonOpenDialog : public ButtonBase {
 public:
  DialogType type = DialogType::shop;
  DialogShow showType = DialogShow::REPLACE_CURRENT;
  std::string from = {};

  void OnClick() override;
};
