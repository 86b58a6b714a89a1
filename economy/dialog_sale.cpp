/*
 * Shows the localized sale and starts its purchase. start takes one copy of the sale, and both the
 * labels and onPurchase use that copy, so the product bought is the one displayed. The purchase
 * controller answers through onPurchaseResult; the coins and hints are not credited here.
 */
#include "economy/dialog_sale.hpp"

#include <charconv>

#include "core/pref_manager.hpp"
#include "economy/purchaser.hpp"
#include "economy/sale_config.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"

namespace {
constexpr std::string_view kLog = "DialogSale";

void show(engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}
}  // namespace

SPLASH_COMPONENT(DialogSale)
    .base<Dialog>()
    .field("coinTxt", &DialogSale::coinTxt)
    .field("hintTxt", &DialogSale::hintTxt)
    .field("oldPrice", &DialogSale::oldPrice)
    .field("price", &DialogSale::price);
SPLASH_METHOD(DialogSale, onPurchase);

void DialogSale::start() {
  Dialog::start();
  sale = SaleConfig::Instance()->getLocalizeSale();
  if (!sale) {
    // With no sale to show the dialog closes itself, and the empty sale makes onPurchase do
    // nothing.
    Close();
    return;
  }
  show(coinTxt, coinText(sale->coins));
  show(hintTxt, std::to_string(sale->hints));
  show(oldPrice, dollarText(sale->oldPrice));
  show(price, dollarText(sale->salePrice));
}

void DialogSale::onPurchase() {
  if (!sale) return;
  if (!Purchaser::instance) {
    engine::Log::warning(kLog, "### SalePurchase: no purchase controller");
    return;
  }
  Purchaser::instance->BuyProductIDFrom(
      sale->productID, "sale", Purchaser::ResultHandler::bind(this, &DialogSale::onPurchaseResult));
}

void DialogSale::onPurchaseResult(bool success) {
  // A failed purchase leaves the dialog open, so the player can press the button again.
  if (!success) {
    engine::Log::info(kLog, "### SalePurchase FAIL");
    return;
  }
  engine::Log::info(kLog, "### SalePurchased - OK");
  PrefManager::setSaleBoughted();
  Close();
}

std::string DialogSale::coinText(std::int32_t coins) {
  // Integer division drops the rest: 2999 becomes "2k".
  if (coins >= 1000) return std::to_string(coins / 1000) + "k";
  return std::to_string(coins);
}

std::string DialogSale::dollarText(float amount) {
  char buffer[32];
  // to_chars ignores the locale and writes no terminating zero, hence the append up to end.
  // Trailing zeros do not appear: 4.5 gives "$4.5".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount);
  if (ec != std::errc()) return "$";
  std::string text = "$";
  return text.append(buffer, end);
}
