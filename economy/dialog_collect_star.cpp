/*
 * Shows the stars of a finished run and leads on to the win dialog, with the rating raised to
 * three if this offer's video was rewarded. Skip, the back button and the reward all meet in
 * onSkip, which ignores calls once the dialog is closing. The star count has to be set before
 * start, which reads it once for the display.
 */
#include "economy/dialog_collect_star.hpp"

#include "core/game_controller.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "engine/time/timers.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_win.hpp"

SPLASH_COMPONENT(DialogCollectStar).base<Dialog>().field("stars", &DialogCollectStar::stars);
SPLASH_METHOD(DialogCollectStar, onSkip);

DialogCollectStar* DialogCollectStar::showResult(std::int32_t stars) {
  return DialogController::replaceCurrentWith<DialogCollectStar>(
      DialogType::collectStar, [stars](DialogCollectStar& offer) { offer.starCount = stars; });
}

void DialogCollectStar::awake() {
  Dialog::awake();
  // Kept so that onDestroy unsubscribes from the very facade subscribed to here, and skips it if
  // that one is gone.
  ads_ = AdsControl::Instance();
  if (ads_) ads_->onRewardVideoComplete.add(this, &DialogCollectStar::onRewardVideoComplete);
}

void DialogCollectStar::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogCollectStar::onRewardVideoComplete);
  Dialog::onDestroy();
}

void DialogCollectStar::onRewardVideoComplete(const std::string& from) {
  // Rewards of other screens are announced here as well, hence the source check.
  if (from != kVideoSource || isClosing()) return;
  PrefManager::setCollectStarShowCount(0);
  // Both counts must be raised before onSkip, which copies starCount into the delayed call.
  starCount = 3;
  GameController::starCount = 3;
  onSkip();
}

void DialogCollectStar::start() {
  Dialog::start();
  // With a count of 2, slots 0 and 1 are shown and slot 2 is hidden.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->setActive(static_cast<std::int32_t>(i) < starCount);
}

void DialogCollectStar::onSkip() {
  if (isClosing()) return;
  Close();
  // The dialog may be gone before the delay ends, so the level's dialog controller owns the
  // wait: leaving the level still drops it.
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("dialog", "no DialogController in the scene; win dialog not shown");
    return;
  }
  // The delayed call holds this reference and a copy of the count, not the dialog, which may be
  // destroyed by then.
  engine::Ref<DialogController> owner(dialogs);
  engine::Timers::after(
      dialogs, kWinDelay,
      [owner, stars = starCount] {
        if (owner) DialogWin::showResult(stars);
      },
      engine::TimeKind::Real);
}

void DialogCollectStar::OnBackPressed() {
  onSkip();
}
