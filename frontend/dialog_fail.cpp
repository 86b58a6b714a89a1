/*
 * Runs the dialog for a lost level: fills in the title and star total, offers the lottery and may
 * show an interstitial. The lottery opens from onRewardVideoComplete, which either the ads signal
 * or a free press in onVideoClick reaches. That click also sets isVideoClicked, which the delayed
 * interstitial check reads. The signal is subscribed in awake and released in onDestroy.
 */
#include "frontend/dialog_fail.hpp"

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/button_video.hpp"
#include "economy/remote_config.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "frontend/dialog_parts.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(DialogFail)
    .base<Dialog>()
    .field("title", &DialogFail::title)
    .field("starCountTxt", &DialogFail::starCountTxt)
    .field("adIcon", &DialogFail::adIcon)
    .field("btnVideo", &DialogFail::btnVideo)
    .field("hand", &DialogFail::hand);
SPLASH_METHOD(DialogFail, onReplay);
SPLASH_METHOD(DialogFail, onLevel);
SPLASH_METHOD(DialogFail, onHome);
SPLASH_METHOD(DialogFail, onVideoClick);

using dialog_parts::setActive;

void DialogFail::awake() {
  Dialog::awake();
  ads_ = AdsControl::Instance();
  if (ads_) ads_->onRewardVideoComplete.add(this, &DialogFail::onRewardVideoComplete);
  closeBeforeSceneLoad();
}

void DialogFail::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogFail::onRewardVideoComplete);
  Dialog::onDestroy();
}

void DialogFail::start() {
  Dialog::start();
  dialog_parts::setText(title, dialog_parts::levelTitle());
  dialog_parts::setText(starCountTxt, dialog_parts::starTotal());
  dialog_parts::showVideoRequirement(adIcon, btnVideo);
  dialog_parts::showFirstHand(hand);
  SoundManager::Instance()->playSound(SoundManager::Sound::fail);
  after(
      kInterstitialDelay, [this] { checkInterstitial(); }, engine::TimeKind::Real);
}

void DialogFail::checkInterstitial() {
  // A click within the delay wins, so a player who has just chosen the lottery gets no
  // interstitial on top.
  if (isVideoClicked) return;
  // The threshold is inclusive: with interstitial_level_show at 5, four passed levels show nothing
  // and five do.
  if (PrefManager::getLevelPassed() < RemoteConfig::Instance()->interstitial_level_show) return;
  if (AdsControl::GetInterstitalAvailable()) AdsControl::showAds();
}

void DialogFail::onReplay() {
  LevelManager::playGame();
}

void DialogFail::onLevel() {
  dialog_parts::loadScene("Level");
}

void DialogFail::onHome() {
  dialog_parts::loadScene("Home");
}

void DialogFail::onVideoClick() {
  isVideoClicked = true;
  // A free press calls the reward handler directly with this dialog's own source, so free and paid
  // spins open the lottery the same way.
  if (dialog_parts::pressLottery(hand, adIcon, btnVideo)) onRewardVideoComplete(kVideoSource);
}

void DialogFail::onRewardVideoComplete(const std::string& from) {
  // The signal is shared, so rewards that carry another source must be ignored here.
  if (from == kVideoSource) dialog_parts::openLottery();
}
