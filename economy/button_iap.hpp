#pragma once

#include <string>

#include "engine/ui/text.hpp"
#include "frontend/button_base.hpp"

// The buy button of one product. Its price label shows the store's localized price once the
// store has answered, and stays as the template has it before that.
class ButtonIAP : public ButtonBase {
 public:
  std::string productID = {};
  std::string from = "shop";
  engine::Ref<engine::Text> price = {};

  void update() override;
  void OnClick() override;

 private:
  bool priceShown_ = false;
};
