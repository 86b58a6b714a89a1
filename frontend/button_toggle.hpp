#pragma once

#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "frontend/button_base.hpp"

// An on/off button that shows one of two sprites on its own image.
class ButtonToggle : public ButtonBase {
 public:
  engine::SpritePtr on = {};
  engine::SpritePtr off = {};
  bool isOn = true;
  engine::Ref<engine::Image> img = {};

  bool IsOn() const { return isOn; }
  void IsOn(bool value);

  void start() override;
  void OnClick() override;
  void Toggle();
  void UpdateButtons();

 protected:
  virtual void onToggle() {}
};
