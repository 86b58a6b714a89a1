/*
 * Pays the shop's video reward by listening to the shared video event from awake to onDestroy.
 */
#include "economy/dialog_shop.hpp"

#include "economy/ads_control.hpp"
#include "economy/coins.hpp"
#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(DialogShop).base<Dialog>();

void DialogShop::awake() {
  Dialog::awake();
  if (AdsControl* ads = AdsControl::Instance()) {
    ads->onRewardVideoComplete.add(this, &DialogShop::onRewardVideoComplete);
    subscribed_ = true;
  }
}

void DialogShop::onDestroy() {
  // Removes the handler only if awake added it; the ads control may have been absent then.
  if (AdsControl* ads = AdsControl::Instance(); ads && subscribed_)
    ads->onRewardVideoComplete.remove(this, &DialogShop::onRewardVideoComplete);
  Dialog::onDestroy();
}

void DialogShop::onRewardVideoComplete(const std::string& source) {
  // Videos started elsewhere raise the same event and must not pay here.
  if (source == "Shop") Coins::updateCoin(kVideoCoins, "shopVideo");
}
