#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "economy/sale_item.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

// The one-time sale offer: the coins, hints and prices of the player's language and a buy
// button. The home screen opens it at start-up until the sale has been bought.
class DialogSale : public Dialog {
 public:
  engine::Ref<engine::Text> coinTxt = {};
  engine::Ref<engine::Text> hintTxt = {};
  engine::Ref<engine::Text> oldPrice = {};
  engine::Ref<engine::Text> price = {};

  void start() override;

  // The buy button.
  void onPurchase();
  // The purchase controller's answer for the purchase onPurchase started.
  void onPurchaseResult(bool success);

  // 5000 -> "5k", 1500 -> "1k", 999 -> "999".
  static std::string coinText(std::int32_t coins);
  // 4.99 -> "$4.99", 5 -> "$5": the shortest text that reads back as the same float.
  static std::string dollarText(float amount);

  const std::optional<SaleItem>& shownSale() const { return sale; }

 private:
  std::optional<SaleItem> sale = {};
};
