#pragma once

#include <cstdint>
#include <string>

#include "frontend/dialog.hpp"

// The coin shop: coin packs to buy and a video worth 400 coins. Its buttons are set up in its
// template.
class DialogShop : public Dialog {
 public:
  static constexpr std::int32_t kVideoCoins = 400;

  void awake() override;
  void onDestroy() override;

 private:
  void onRewardVideoComplete(const std::string& source);
  bool subscribed_ = false;
};
