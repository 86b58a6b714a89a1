/*
 * Offers a coin amount as it is or tripled for a video, and passes the chosen sum to onResult. The
 * opener sets coins and adds its handlers before showing the dialog. The claim button, the back
 * button and the video all end in pay, where paid_ lets the first one through. No coins are
 * credited here; that is the handlers' work.
 */
#include "economy/dialog_lottery_tripple.hpp"

#include "economy/ads_control.hpp"
#include "economy/button_video.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/canvas.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(DialogLotteryTripple)
    .base<Dialog>()
    .field("coinTxt", &DialogLotteryTripple::coinTxt)
    .field("ps", &DialogLotteryTripple::ps)
    .field("videoBtn", &DialogLotteryTripple::videoBtn)
    .field("videoFrom", &DialogLotteryTripple::videoFrom);
SPLASH_METHOD(DialogLotteryTripple, onClaim);

void DialogLotteryTripple::setVideoType(const std::string& from) {
  videoFrom = from;
  // Keeps the button's source equal to videoFrom, since onRewardVideoComplete compares against the
  // latter.
  if (videoBtn) videoBtn->VideoFrom = from;
}

void DialogLotteryTripple::awake() {
  Dialog::awake();
  if (videoBtn) videoBtn->VideoFrom = videoFrom;
  ads_ = AdsControl::Instance();
  if (ads_) ads_->onRewardVideoComplete.add(this, &DialogLotteryTripple::onRewardVideoComplete);
}

void DialogLotteryTripple::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogLotteryTripple::onRewardVideoComplete);
  Dialog::onDestroy();
}

void DialogLotteryTripple::start() {
  Dialog::start();
  if (ps) {
    auto* canvas = getComponent<engine::Canvas>();
    // One above the dialog's own canvas, or 1 without a canvas, so the particles are drawn over
    // the panel.
    ps->sortingOrder = (canvas ? canvas->sortingOrder : 0) + 1;
  }
  SoundManager::Instance()->playSound(SoundManager::Sound::rewardx3);
}

void DialogLotteryTripple::Show() {
  Dialog::Show();
  if (coinTxt) coinTxt->text = std::to_string(coins);
}

void DialogLotteryTripple::OnBackPressed() {
  // Going back counts as a plain claim, so the prize is not lost.
  onClaim();
}

void DialogLotteryTripple::onClaim() {
  pay(coins);
}

void DialogLotteryTripple::onRewardVideoComplete(const std::string& from) {
  // Each offer answers only its own video: the chest's offer is not paid by a wheel video.
  if (from != videoFrom) return;
  pay(3 * coins);
}

void DialogLotteryTripple::pay(std::int32_t amount) {
  // A claim and a video, or two presses, in one frame pay once.
  if (paid_) return;
  // Set before Close and onResult, so a handler that leads back here cannot be paid again.
  paid_ = true;
  Close();
  // Handlers receive the whole sum: for 1000 coins, 1000 on a claim or 3000 after the video.
  onResult(amount);
}
