/*
 * Checks the win dialog from its timed reveal to its lottery and skin buttons, with the fail
 * dialog where the two share stored state. The level is paused, so game time stands still and all
 * timing is measured in unscaled time. Reveal notes when each object first became active, watch
 * steps the frames and feeds it, and expectAt compares the notes with the planned offsets. The
 * later tests wait until the needed part of the reveal is over, then click, complete a video or
 * publish a message and read the dialog stack and the preferences.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_controller.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/button_video.hpp"
#include "economy/remote_config.hpp"
#include "engine/net/reachability.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/time/time.hpp"
#include "frontend/dialog_fail.hpp"
#include "frontend/dialog_win.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// When each object of the reveal first became active, in real seconds after the dialog's
// first frame.
class Reveal {
 public:
  explicit Reveal(DialogWin& win) {
    track("star0", win.stars[0]);
    track("star1", win.stars[1]);
    track("star2", win.stars[2]);
    track("videoBtn", win.videoBtn);
    track("hand", win.hand);
    track("manBtn", win.manBtn);
    track("timeGold", win.timeGold);
    track("nextBtn", win.nextBtn);
    track("retryBtn", win.retryBtn);
    track("levelBtn", win.levelBtn);
  }

  // After every frame. The first call is the dialog's first frame.
  void look() {
    // A negative start means no frame has been seen yet. The first call sets it, so whatever is
    // active in that frame gets offset 0.
    if (start_ < 0) start_ = engine::Time::unscaledTime();
    // Only the first sighting is kept: an object hidden and shown again keeps its earlier time.
    for (auto& [name, object] : objects_)
      if (object && object->activeSelf() && !shown_.count(name))
        shown_[name] = engine::Time::unscaledTime() - start_;
  }
  bool shown(const std::string& name) const { return shown_.count(name) > 0; }
  // Returns -1 for an object that never appeared, which no real offset can be.
  float at(const std::string& name) const {
    auto it = shown_.find(name);
    return it == shown_.end() ? -1.0f : it->second;
  }

 private:
  void track(const std::string& name, engine::Ref<engine::GameObject> object) {
    objects_[name] = object;
  }
  std::map<std::string, engine::Ref<engine::GameObject>> objects_;
  std::map<std::string, float> shown_;
  float start_ = -1;
};

class WinDialog : public LevelEndTest {
 protected:
  // The win dialog as the level opens it, for a run worth `stars`.
  DialogWin* open(std::int32_t stars = 3) {
    auto* win = showWin(stars);
    EXPECT_NE(win, nullptr);
    return win;
  }
  // Runs the reveal while watching it.
  void watch(Reveal& reveal, float s) {
    // Rounds to whole frames at 60 per second: 3.5 seconds gives 210. The pause is checked in each
    // of them, before the look.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) {
      frames(1);
      EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the level stays paused";
      reveal.look();
    }
  }
  static float scaleOf(const engine::Ref<engine::GameObject>& o) {
    return o->transform().localScale().x;
  }
};

// Each wait may end up to a frame late, and the lateness adds up along the sequence.
constexpr float kFrame = 1.0f / 60.0f;
// Nothing may come early, but each earlier wait may add a frame, plus one for the sighting itself.
// For star1, due at 0.3 with two waits before it, the range is 0.299 to 0.351. A failed ASSERT
// leaves only this helper; the test goes on with the next object.
void expectAt(const Reveal& reveal, const std::string& name, float expected, int waitsBefore) {
  ASSERT_TRUE(reveal.shown(name)) << name;
  EXPECT_GE(reveal.at(name), expected - 0.001f) << name;
  EXPECT_LE(reveal.at(name), expected + (waitsBefore + 1) * kFrame + 0.001f) << name;
}

TEST_F(WinDialog, RevealsStarsThenButtonsAtTheirRealTimeOffsetsWhileGameTimeStands) {
  auto* win = open(3);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  Reveal reveal(*win);
  const double gameTime = engine::Time::time();
  watch(reveal, 3.5f);

  // A pop has two parts and lasts 0.203 seconds. After the three stars at 0.3 second steps, the
  // video button comes at 0.9, the hand at 1.103, the skin button and the chest at 2.103, and the
  // last buttons at 2.506.
  const float pop = 0.12f + 0.083f;
  expectAt(reveal, "star0", 0.0f, 0);
  expectAt(reveal, "star1", 0.3f, 2);
  expectAt(reveal, "star2", 0.6f, 4);
  expectAt(reveal, "videoBtn", 0.9f, 6);
  expectAt(reveal, "hand", 0.9f + pop, 8);
  expectAt(reveal, "manBtn", 0.9f + pop + 1.0f, 9);
  expectAt(reveal, "timeGold", 0.9f + pop + 1.0f, 9);
  const float buttons = 0.9f + pop + 1.0f + pop + 0.2f;
  for (const char* b : {"nextBtn", "retryBtn", "levelBtn"})
    expectAt(reveal, b, buttons, 12);
  EXPECT_FALSE(win->promoteBtn->activeSelf()) << "no skin promotion is running";
  // Exact equality is right here, since a time scale of 0 adds nothing to game time.
  EXPECT_EQ(engine::Time::time(), gameTime) << "no game time passed";

  // The pops must end at full size. The video button is not in the list, as it goes on shaking and
  // may be squashed at this moment.
  for (auto& o : {win->stars[0], win->stars[1], win->stars[2], win->timeGold, win->manBtn,
                  win->nextBtn, win->retryBtn, win->levelBtn})
    EXPECT_NEAR(scaleOf(o), 1.0f, 1e-4f) << o->name();
}

TEST_F(WinDialog, EverythingIsHiddenUntilItsTurn) {
  auto* win = open();
  frames(1);
  EXPECT_TRUE(win->stars[0]->activeSelf());
  for (auto& o : {win->stars[1], win->stars[2], win->videoBtn, win->timeGold, win->manBtn,
                  win->promoteBtn, win->nextBtn, win->retryBtn, win->levelBtn})
    EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_EQ(text(*win, "Frame/Header/Title"), "LEVEL 1");
}

TEST_F(WinDialog, WithoutStarsTheVideoButtonComesAtOnce) {
  auto* win = open(0);
  Reveal reveal(*win);
  watch(reveal, 3.0f);
  EXPECT_FALSE(reveal.shown("star0"));
  expectAt(reveal, "videoBtn", 0.0f, 0);
  // Sums to 1.606, which is the 2.506 of a three-star run less the 0.9 seconds spent on stars.
  expectAt(reveal, "nextBtn", 0.12f + 0.083f + 1.0f + 0.12f + 0.083f + 0.2f, 6);
}

TEST_F(WinDialog, OneStarShowsOnlyTheFirst) {
  auto* win = open(1);
  seconds(3.0f);
  EXPECT_TRUE(win->stars[0]->activeSelf());
  EXPECT_FALSE(win->stars[1]->activeSelf());
  EXPECT_FALSE(win->stars[2]->activeSelf());
}

TEST_F(WinDialog, TheVideoButtonShakesAgainEveryTwoSeconds) {
  auto* win = open(0);
  frames(1);
  const double start = engine::Time::unscaledTime();
  // The first shake follows the button's pop: squashed, then back to full size.
  seconds(0.28f);
  // The pop ends at 0.203, so at 0.28 the button is in the first 0.1 second stretch of its shake.
  EXPECT_LT(scaleOf(win->videoBtn), 0.95f);
  seconds(0.5f);
  EXPECT_NEAR(scaleOf(win->videoBtn), 1.0f, 1e-4f);
  float nextDip = -1;
  // The 4 second limit ends the loop if no second shake comes; nextDip then stays -1 and the lower
  // bound below fails.
  while (nextDip < 0 && engine::Time::unscaledTime() - start < 4.0f) {
    frames(1);
    if (scaleOf(win->videoBtn) < 0.95f) nextDip = engine::Time::unscaledTime() - start;
  }
  // The first shake ends at 0.47, so the next dip is due between 2.47 and 2.62.
  const float firstShakeEnds = 0.12f + 0.083f + 0.1f + 0.1f + 0.067f;
  EXPECT_GE(nextDip, firstShakeEnds + 2.0f);
  EXPECT_LE(nextDip, firstShakeEnds + 2.0f + 0.15f);
}

TEST_F(WinDialog, TheFirstHandIsShownOncePerInstallationAcrossWinAndFail) {
  auto* win = open(0);
  seconds(1.0f);
  // Without stars the hand is due right after the video button's pop, at about 0.2 seconds.
  EXPECT_TRUE(win->hand->activeSelf());
  EXPECT_TRUE(PrefManager::isWinHandShowed());
  win->Close();
  seconds(0.5f);

  auto* fail = show<DialogFail>(DialogType::lose);
  frames(2);
  // The record written by the win dialog also keeps the hand off the fail dialog, and off the next
  // win dialog.
  EXPECT_FALSE(fail->hand->activeSelf());
  fail->Close();
  seconds(0.5f);
  win = open(0);
  seconds(1.0f);
  EXPECT_FALSE(win->hand->activeSelf());
}

TEST_F(WinDialog, TheLastManEffectNeedsThePromotedSkin) {
  // The locked pass has to come first, because the unlock is stored and not taken back.
  for (bool unlocked : {false, true}) {
    if (unlocked) PrefManager::setPromoteManUnlocked();
    bool lastSeen = false;
    // The dialog is opened twelve times because a single opening shows just one of the effects.
    // While the skin is locked the last effect may not turn up in any of them; once unlocked, only
    // the count of active effects is checked.
    for (int i = 0; i < 12; ++i) {
      auto* win = open();
      frames(1);
      int active = 0;
      for (auto& effect : win->manEffects)
        active += effect->activeSelf() ? 1 : 0;
      EXPECT_EQ(active, 1);
      lastSeen = lastSeen || win->manEffects.back()->activeSelf();
      win->Close();
      seconds(0.3f);
    }
    if (!unlocked) {
      EXPECT_FALSE(lastSeen);
    }
  }
}

TEST_F(WinDialog, ShowingItCountsOneInterstitialRequest) {
  auto& store = engine::KeyValueStore::main();
  open();
  seconds(0.5f);
  // At 0.5 seconds the third star, due at 0.6, is still to come. A second later the stars are out
  // and the request has been counted.
  EXPECT_EQ(store.getInt("AdsCounter", 0), 0) << "requested after the stars";
  seconds(1.0f);
  EXPECT_EQ(store.getInt("AdsCounter", 0), 1);
}

// The lottery button, for each answer of the remote switch.
class LotteryButton : public WinDialog {
 protected:
  void SetUp() override {
    WinDialog::SetUp();
    // With a network the answer to a missing video is videoLoading; the test that wants noInternet
    // overrides this again.
    engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
  }
  // A run without stars brings the video button at once, so half a second is enough for its pop.
  DialogWin* revealed() {
    auto* win = open(0);
    seconds(0.5f);
    return win;
  }
};

TEST_F(LotteryButton, FirstPressIsFreeThenAVideoIsAskedFor) {
  // With 0 only the first press is free; with 1 all of them are. It is set before the dialog
  // opens.
  RemoteConfig::Instance()->freePrize_status = 0;
  auto* win = revealed();
  EXPECT_FALSE(win->adIcon->activeSelf());
  // While btnVideo is disabled a press opens the lottery directly. The first press enables it, and
  // from then on a press asks for a video.
  EXPECT_FALSE(win->btnVideo->enabled());

  click(*win, "Frame/VideoBtn");
  EXPECT_TRUE(controller->isTopDialog(DialogType::lottery));
  EXPECT_EQ(controller->dialogs.size(), 2u) << "the win dialog stays below the lottery";
  EXPECT_TRUE(PrefManager::isLotteryUsed());
  EXPECT_TRUE(win->adIcon->activeSelf());
  EXPECT_TRUE(win->btnVideo->enabled());
  EXPECT_FALSE(win->hand->activeSelf());
  controller->CloseCurrentDialog();
  seconds(0.5f);
  ASSERT_TRUE(controller->isTopDialog(DialogType::win));

  // No video is ready: the video button says so instead, and no free lottery opens.
  click(*win, "Frame/VideoBtn");
  EXPECT_TRUE(controller->isTopDialog(DialogType::videoLoading));
  controller->CloseCurrentDialog();
  seconds(0.5f);
  // Only the network changes between the two presses, so the reason is looked up at each press and
  // not kept from the last one.
  engine::NetworkReachability::setOverride(engine::Reachability::NotReachable);
  click(*win, "Frame/VideoBtn");
  EXPECT_TRUE(controller->isTopDialog(DialogType::noInternet));
}

TEST_F(LotteryButton, TheNextDialogShowsTheVideoMarker) {
  RemoteConfig::Instance()->freePrize_status = 0;
  // Stands for a free press made in an earlier dialog: the marker follows the stored record, not
  // the dialog's own clicks.
  PrefManager::setLotteryUsed();
  auto* win = revealed();
  EXPECT_TRUE(win->adIcon->activeSelf());
  EXPECT_TRUE(win->btnVideo->enabled());
}

TEST_F(LotteryButton, WithoutTheVideoSwitchEveryPressIsFree) {
  RemoteConfig::Instance()->freePrize_status = 1;
  // The free press counts as used, and the switch must still win over that record.
  PrefManager::setLotteryUsed();
  auto* win = revealed();
  EXPECT_FALSE(win->adIcon->activeSelf());
  EXPECT_FALSE(win->btnVideo->enabled());
  click(*win, "Frame/VideoBtn");
  EXPECT_TRUE(controller->isTopDialog(DialogType::lottery));
}

TEST_F(LotteryButton, TheFailDialogsFirstPressIsFreeToo) {
  RemoteConfig::Instance()->freePrize_status = 0;
  auto* fail = show<DialogFail>(DialogType::lose);
  frames(2);
  click(*fail, "Frame/VideoBtn");
  EXPECT_TRUE(fail->videoClicked());
  EXPECT_TRUE(controller->isTopDialog(DialogType::lottery));
  EXPECT_TRUE(PrefManager::isLotteryUsed());
  EXPECT_TRUE(fail->adIcon->activeSelf());
}

// Completed rewarded videos reach the dialog through the ads facade.
TEST_F(WinDialog, RewardedVideosOfItsOwnSourcesAreAnswered) {
  auto* ads = engine::createObject("Ads").addComponent<AdsControl>();
  // The videos below are completed on this object, so it has to be the one that Instance() gives
  // out.
  ASSERT_EQ(AdsControl::Instance(), ads);
  auto* win = open();
  seconds(3.0f);

  ads->onRewardVideoComplete("Spin");
  ads->onRewardVideoComplete("Fail");
  EXPECT_TRUE(controller->isTopDialog(DialogType::win)) << "other sources are ignored";

  // No promotion is running, so the two buttons are put by hand into the state that the reward
  // must reverse.
  win->promoteBtn->setActive(true);
  win->manBtn->setActive(false);
  ads->onRewardVideoComplete("Promote_manUI");
  EXPECT_FALSE(win->promoteBtn->activeSelf());
  EXPECT_TRUE(win->manBtn->activeSelf());

  // The lottery opens over the win dialog, which stays in the stack below it.
  ads->onRewardVideoComplete("Win");
  EXPECT_TRUE(controller->isTopDialog(DialogType::lottery));
  EXPECT_EQ(controller->dialogs.size(), 2u);
}

TEST_F(WinDialog, ThePromotedSkinUnlockedForCoinsSwapsTheSkinButton) {
  auto* win = open();
  seconds(3.0f);
  win->promoteBtn->setActive(true);
  win->manBtn->setActive(false);
  MessageManager::instance().Publish(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK);
  EXPECT_FALSE(win->promoteBtn->activeSelf());
  EXPECT_TRUE(win->manBtn->activeSelf());
  win->Close();
  // Gives the closed dialog time to go away. No expectation follows the second message: the test
  // passes if publishing it returns normally.
  seconds(0.5f);
  // Gone with the dialog: publishing again reaches nobody.
  MessageManager::instance().Publish(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK);
}

}  // namespace
