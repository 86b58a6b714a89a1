#include "economy/button_iap.hpp"

#include "economy/purchaser.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(ButtonIAP)
    .base<ButtonBase>()
    .field("productID", &ButtonIAP::productID)
    .field("from", &ButtonIAP::from)
    .field("price", &ButtonIAP::price);

// The store may answer after the button is shown, so the label is filled in when it does.
void ButtonIAP::update() {
  if (priceShown_ || !price || !Purchaser::m_StoreController) return;
  const platform::Product* product = Purchaser::m_StoreController->productWithID(productID);
  if (!product || product->localizedPriceString.empty()) return;
  price->text = product->localizedPriceString;
  priceShown_ = true;
}

void ButtonIAP::OnClick() {
  // Its click listener stays on the button after the behaviour is switched off again.
  if (!isActiveAndEnabled()) return;
  engine::Log::info("Purchaser", "BuyProductIDFrom " + productID + " " + from);
  Purchaser* purchaser = Purchaser::instance.get();
  if (!purchaser) {
    engine::Log::warning("Purchaser", "ButtonIAP: no purchase controller in this run");
    return;
  }
  purchaser->BuyProductIDFrom(productID, from, {});
}
