/*
 * Runs the home screen and chains its start-up offers. start opens the sale dialog, or goes
 * straight to the daily reward timer if the sale was already bought; closing the sale starts the
 * same timer, so both routes meet in showDailyRewardAfter. The button handlers are independent of
 * that chain and pass the tap on to the level, scene or dialog managers.
 */
#include "frontend/home_controller.hpp"

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/dialog_daily_reward.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "services/rate_us_popup_controller.hpp"

SPLASH_COMPONENT(HomeController)
    .base<BaseController>()
    .field("promoteMan", &HomeController::promoteMan)
    .field("shop", &HomeController::shop)
    .field("removeAds", &HomeController::removeAds);
SPLASH_METHOD(HomeController, onPlay);
SPLASH_METHOD(HomeController, onLevel);
SPLASH_METHOD(HomeController, onCoinClick);

namespace {

constexpr const char* kLog = "home";

// Callers test the result, so a scene without a controller logs an error and carries on without
// the dialog.
DialogController* dialogs() {
  DialogController* controller = DialogController::instance.get();
  if (!controller) engine::Log::error(kLog, "the home screen has no DialogController");
  return controller;
}

}  // namespace

void HomeController::awake() {
  BaseController::awake();
  if (AdsControl* ads = AdsControl::Instance())
    ads->onRewardVideoComplete.add(this, &HomeController::onRewardVideoComplete);
  if (ChannelController::channel == ChannelController::CHANNEL_CHINA) {
    // onCoinClick tests the same channel, so the coin button does not open the shop there either.
    if (shop) shop->setActive(false);
    if (removeAds) removeAds->setActive(false);
  }
}

void HomeController::onDestroy() {
  if (AdsControl* ads = AdsControl::Instance())
    ads->onRewardVideoComplete.remove(this, &HomeController::onRewardVideoComplete);
}

void HomeController::start() {
  if (PrefManager::isSaleBoughted()) {
    showDailyRewardAfter(kDailyRewardDelay);
  } else if (DialogController* controller = dialogs()) {
    // The sale closes itself when there is no offer, which leads on to the daily reward.
    if (Dialog* sale = controller->GetDialog(DialogType::sale, "")) {
      // The handler is added before the dialog is shown, because a sale without an offer closes
      // itself and a later handler could miss that.
      sale->onDialogClosed.add(this, &HomeController::onSaleClosed);
      controller->ShowDialog(sale, DialogShow::REPLACE_CURRENT);
    }
  }
  if (PrefManager::getManPromoteShowCount() > 0 && ManStyleManager::isHaveManPromote() &&
      promoteMan)
    promoteMan->setActive(true);
  // The flag is static and outlives this object, so coming back to the home screen does not ask
  // for an opinion again.
  if (!isStarted) {
    if (auto* rateUs = RateUsPopupController::instance()) rateUs->OpinionDialogShow(true, 0);
    isStarted = true;
  }
}

void HomeController::onSaleClosed(Dialog* /*dialog*/) {
  showDailyRewardAfter(kDailyRewardAfterSale);
}

void HomeController::showDailyRewardAfter(float seconds) {
  // Real time keeps the delay running even while a dialog holds game time still. The callback
  // captures nothing and looks the dialog controller up when it fires.
  after(
      seconds,
      [] {
        // Whether a reward is due is decided when the delay ends, not when it is set.
        if (!DialogDailyReward::isShouldShow()) return;
        if (DialogController* controller = dialogs())
          controller->ShowDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT, "");
      },
      engine::TimeKind::Real);
}

void HomeController::onPlay() {
  LevelManager::continueGamePlay();
}

void HomeController::onLevel() {
  SceneAnimCoverManager::Instance()->loadScene("Section");
}

void HomeController::onCoinClick() {
  if (ChannelController::channel == ChannelController::CHANNEL_CHINA) return;
  if (DialogController* controller = dialogs())
    controller->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "click");
}

void HomeController::onRewardVideoComplete(const std::string& from) {
  // Rewarded videos from other places raise this event too; only the promotion dialog's own source
  // hides the offer.
  if (from == "Promote_dialog" && promoteMan) promoteMan->setActive(false);
}
