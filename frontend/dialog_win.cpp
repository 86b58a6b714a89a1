/*
 * Stores a won level and then plays its result as a timed sequence. showResult passes the star
 * count to the new dialog, awake subscribes to the ad and promotion events, and start launches the
 * reveal coroutine, which writes the progress before its first wait. The buttons lead on to a
 * level or another scene. A finished video and a direct lottery press meet in
 * onRewardVideoComplete, which picks the next step by source name.
 */
#include "frontend/dialog_win.hpp"

#include <cstdint>
#include <random>

#include "core/level_manager.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/button_video.hpp"
#include "economy/man_style_manager.hpp"
#include "economy/remote_config.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"
#include "engine/time/tween.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_parts.hpp"
#include "frontend/sound_manager.hpp"
#include "services/network_stats_sender.hpp"

SPLASH_COMPONENT(DialogWin)
    .base<Dialog>()
    .field("title", &DialogWin::title)
    .field("starCountTxt", &DialogWin::starCountTxt)
    .field("stars", &DialogWin::stars)
    .field("videoBtn", &DialogWin::videoBtn)
    .field("timeGold", &DialogWin::timeGold)
    .field("manBtn", &DialogWin::manBtn)
    .field("promoteBtn", &DialogWin::promoteBtn)
    .field("retryBtn", &DialogWin::retryBtn)
    .field("nextBtn", &DialogWin::nextBtn)
    .field("levelBtn", &DialogWin::levelBtn)
    .field("manEffects", &DialogWin::manEffects)
    .field("adIcon", &DialogWin::adIcon)
    .field("btnVideo", &DialogWin::btnVideo)
    .field("hand", &DialogWin::hand);
SPLASH_METHOD(DialogWin, onNext);
SPLASH_METHOD(DialogWin, onRetry);
SPLASH_METHOD(DialogWin, onLevel);
SPLASH_METHOD(DialogWin, onHome);
SPLASH_METHOD(DialogWin, onVideoClick);

namespace {

using dialog_parts::setActive;
using ObjectRef = engine::Ref<engine::GameObject>;

// A tween on game time would stand still while the dialog holds that time, so the scaling in this
// file takes its definition from here.
engine::TweenDef realTime(float duration) {
  return engine::TweenDef{.duration = duration, .time = engine::TimeKind::Real};
}

// An empty reference is skipped, so callers can pass optional widgets without testing them.
void scaleTo(const ObjectRef& object, float scale, float duration) {
  if (object) engine::Tweens::scale(*object, {scale, scale}, realTime(duration));
}

// Grows past full size and settles back; up to three objects together.
engine::Routine pop(ObjectRef a, ObjectRef b = {}, ObjectRef c = {}) {
  // The references are parameters by value, so the coroutine keeps its own copies across the waits
  // below.
  for (auto* o : {&a, &b, &c})
    if (*o) (*o)->transform().localScale({0, 0});
  for (auto* o : {&a, &b, &c})
    scaleTo(*o, 1.2f, 0.12f);
  // The wait equals the tween's length, so settling starts as growing ends. A whole pop takes 0.12
  // + 0.083, about 0.2 seconds.
  co_await engine::realSeconds(0.12f);
  for (auto* o : {&a, &b, &c})
    scaleTo(*o, 1.0f, 0.083f);
  co_await engine::realSeconds(0.083f);
}

// Subscribing and unsubscribing both build their handler here, so the two bindings name the same
// object and method.
MessageManager::funsig<> promoteHandler(DialogWin* dialog) {
  return MessageManager::funsig<>::bind(dialog, &DialogWin::onPromoteManCoinUnlock);
}

}  // namespace

DialogWin* DialogWin::showResult(std::int32_t stars) {
  return DialogController::replaceCurrentWith<DialogWin>(
      DialogType::win, [stars](DialogWin& win) { win.starCount = stars; });
}

void DialogWin::awake() {
  Dialog::awake();
  // The instance is kept so that onDestroy removes the handler from the same object it was added
  // to.
  ads_ = AdsControl::Instance();
  if (ads_) ads_->onRewardVideoComplete.add(this, &DialogWin::onRewardVideoComplete);
  closeBeforeSceneLoad();
  MessageManager::instance().Subscribe(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK,
                                       promoteHandler(this));
}

void DialogWin::onDestroy() {
  // The subscriptions go before the base class is torn down, the reverse of awake, where the base
  // comes first.
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogWin::onRewardVideoComplete);
  MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK,
                                         promoteHandler(this));
  Dialog::onDestroy();
}

void DialogWin::start() {
  Dialog::start();
  chooseManEffect();
  if (auto* stats = NetworkStatsSender::instance())
    stats->SubmitScore(LevelManager::levelIndex(), true);
  AdsControl::ShowBanner();
  startCoroutine(reveal());
  SoundManager::Instance()->playSound(SoundManager::Sound::win);
}

void DialogWin::chooseManEffect() {
  auto n = static_cast<std::int32_t>(manEffects.size());
  // Leaving the last entry out of the draw holds back the promoted skin: five effects then give
  // indices 0 to 3. An empty list makes n -1, and nothing is drawn.
  if (!PrefManager::isPromoteManUnlocked()) --n;
  std::int32_t chosen = -1;
  if (n > 0) {
    // Seeded once, so headless runs repeat.
    static std::minstd_rand draw;
    // Both bounds are inclusive, hence n - 1, and the range is valid only for n above 0.
    chosen = std::uniform_int_distribution<std::int32_t>(0, n - 1)(draw);
  }
  // Each effect is set on or off, so whatever the template left active is overruled. With chosen
  // at -1 they all go dark.
  for (std::size_t i = 0; i < manEffects.size(); ++i)
    setActive(manEffects[i], static_cast<std::int32_t>(i) == chosen);
}

void DialogWin::storeProgress() const {
  const std::int32_t section = LevelManager::sectionIndex();
  const std::int32_t level = LevelManager::levelIndex();
  auto& bus = MessageManager::instance();
  // The whole win reaches the disk at once, or none of it does.
  engine::KeyValueStore::Transaction win("the win of level " + std::to_string(section) + "_" +
                                         std::to_string(level));
  // Only the furthest open level opens the next one; a replay of an earlier level does not.
  if (PrefManager::getUnlockLevel(section) <= level) {
    // The stored value is the index of the furthest open level. With 4 stored, winning level 4
    // stores 5 and adds one to the passed count, while winning level 2 fails the test above.
    PrefManager::setUnlockLevel(section, level + 1);
    PrefManager::setLevelPassed(PrefManager::getLevelPassed() + 1);
    bus.Publish(MessageManager::Event::NEW_LEVEL_PASSED);
  }
  // Every completed level raised one unlock index, so the count is never below their sum; a
  // record from a build that stored a win in pieces may have lost the count's raise.
  std::int32_t unlocked = 0;
  // Unlock indices of 20, 7 and 0 add up to 27: a passed count of 26 is raised to 27, and one of
  // 30 stays.
  for (std::int32_t s = 0; s < LevelManager::getSectionCount(); ++s)
    unlocked += PrefManager::getUnlockLevel(s);
  if (PrefManager::getLevelPassed() < unlocked) PrefManager::setLevelPassed(unlocked);
  const std::int32_t earned = starCount;
  // Only a better result is written and announced. Two stars after an earlier three change
  // nothing.
  if (PrefManager::getStar(section, level) < earned) {
    PrefManager::setStar(section, level, earned);
    bus.Publish(MessageManager::Event::STARS_UPDATE, section);
  }
}

void DialogWin::prepareReveal() {
  dialog_parts::setText(title, dialog_parts::levelTitle());
  dialog_parts::showVideoRequirement(adIcon, btnVideo);

  // This runs before the first wait of reveal, so leaving during the animation does not lose the
  // win. The star total is asked for only afterwards.
  storeProgress();

  // These start hidden, and reveal switches them on in groups as their turn comes.
  for (auto* o : {&timeGold, &videoBtn, &retryBtn, &nextBtn, &levelBtn, &manBtn, &promoteBtn})
    setActive(*o, false);
  dialog_parts::setText(starCountTxt, dialog_parts::starTotal());
}

engine::Routine DialogWin::reveal() {
  prepareReveal();

  for (std::int32_t i = 0; i < starCount; ++i) {
    SoundManager::Instance()->playSound(SoundManager::Sound::star);
    // A star count above the number of star objects gives an empty reference; the sound and the
    // timing still run for it.
    ObjectRef star = static_cast<std::size_t>(i) < stars.size() ? stars[i] : ObjectRef{};
    if (star) {
      star->setActive(true);
      star->transform().localScale({0, 0});
    }
    // Each star takes 0.2 + 0.1 seconds, so three stars take about 0.9.
    scaleTo(star, 1.4f, 0.2f);
    co_await engine::realSeconds(0.2f);
    scaleTo(star, 1.0f, 0.1f);
    co_await engine::realSeconds(0.1f);
  }

  // The ad call waits until the stars have been counted out and comes before the first button
  // appears.
  AdsControl::showAds();

  setActive(videoBtn, true);
  co_await pop(videoBtn);

  dialog_parts::showFirstHand(hand);
  // The shaking runs as a coroutine of its own, so the reveal goes on beside it.
  startShake();
  co_await engine::realSeconds(1.0f);

  // Both conditions must hold for the promotion button; otherwise the ordinary skin button takes
  // its place, so the reveal switches on just one of the two.
  const bool promote =
      PrefManager::getManPromoteShowCount() >= 1 && ManStyleManager::isHaveManPromote();
  ObjectRef skin = promote ? promoteBtn : manBtn;
  setActive(skin, true);
  setActive(timeGold, true);
  co_await pop(skin, timeGold);

  co_await engine::realSeconds(0.2f);

  // The buttons that leave the dialog come last, after the video and skin offers have had their
  // time on screen.
  setActive(nextBtn, true);
  setActive(retryBtn, true);
  setActive(levelBtn, true);
  co_await pop(nextBtn, retryBtn, levelBtn);
}

void DialogWin::startShake() {
  startCoroutine(shakeVideoBtn());
}

engine::Routine DialogWin::shakeVideoBtn() {
  scaleTo(videoBtn, 0.8f, 0.1f);
  co_await engine::realSeconds(0.1f);
  scaleTo(videoBtn, 1.1f, 0.1f);
  co_await engine::realSeconds(0.1f);
  scaleTo(videoBtn, 1.0f, 0.067f);
  co_await engine::realSeconds(0.067f);
  // This timer closes the loop: startShake launches a new round two seconds after each shake. A
  // round lasts 0.267 seconds, so shakes begin about 2.27 seconds apart.
  after(
      2.0f, [this] { startShake(); }, engine::TimeKind::Real);
}

void DialogWin::onNext() {
  LevelManager::playNext();
}

void DialogWin::onRetry() {
  // The current level index is left untouched, so the same level is played again.
  LevelManager::playGame();
}

void DialogWin::onLevel() {
  dialog_parts::loadScene("Level");
}

void DialogWin::OnBackPressed() {
  onLevel();
}

void DialogWin::onHome() {
  dialog_parts::loadScene("Home");
}

void DialogWin::onVideoClick() {
  // When pressLottery returns true, the reward step follows at once under this dialog's own source
  // name.
  if (dialog_parts::pressLottery(hand, adIcon, btnVideo)) onRewardVideoComplete(kVideoSource);
}

void DialogWin::onRewardVideoComplete(const std::string& from) {
  // The event also reports videos started elsewhere, so a source that matches neither name is
  // ignored.
  if (from == kVideoSource)
    dialog_parts::openLottery();
  else if (from == kPromoteSource)
    onPromoteManCoinUnlock();
}

void DialogWin::onPromoteManCoinUnlock() {
  // Both the promotion message and a finished promotion video lead here. A second call sets the
  // same states again and changes nothing more.
  setActive(promoteBtn, false);
  setActive(manBtn, true);
}
