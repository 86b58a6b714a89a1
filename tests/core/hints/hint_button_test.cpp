/*
 * Plays the hint button through its states: free, paid, video and skip. A test writes the player's
 * record and tunables, loads one of the small test levels, presses the button, and reads the
 * button, the saved balance and the dialog shown. The state is worked out as a level loads and
 * again when the balance is announced, so setRecord() comes before play(). A press that starts a
 * hint reloads the level, and waitForLevel() must follow before the new button is looked at.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/click_dismiss.hpp"
#include "core/first_user_guide_hand.hpp"
#include "core/game_controller.hpp"
#include "core/hint.hpp"
#include "core/hint_ui.hpp"
#include "core/level_manager.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "core/useless_click_hint.hpp"
#include "core/util.hpp"
#include "economy/ads_control.hpp"
#include "economy/remote_config.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/core/hints/hint_fixture.hpp"

namespace {

// Looked up on each call, because a level load replaces the button; a reference kept from before a
// reload must not be used. A HintUI must be in the scene.
HintUI& button() {
  return *engine::findObjectOfType<HintUI>();
}

// Clicks the button component directly, so covers and screen positions play no part.
void pressHint() {
  button().gameObject().getComponent<engine::Button>()->click();
}

}  // namespace

class HintButton : public HintTest {
 protected:
  void setRecord(int passed, int balance, int freeLevels = 5, int handLevels = 15) {
    PrefManager::setLevelPassed(passed);
    PrefManager::setHintCount(balance);
    // Today's daily reward is claimed, so the level starts without that prompt.
    PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());
    RemoteConfig::Instance()->hint_free_level = freeLevels;
    RemoteConfig::Instance()->hint_hand_level_max = handLevels;
  }
};

// With five free levels, 4 passed is free even with hints in hand. From 5 passed on the balance
// decides: 0 asks for a video, and 2 is paid.
TEST_F(HintButton, TheStateFollowsTheRecordAndTheTunables) {
  struct Case {
    int passed;
    int balance;
    int status;
  };
  for (Case c : {Case{4, 0, HintUI::kFree}, Case{4, 3, HintUI::kFree}, Case{5, 0, HintUI::kVideo},
                 Case{5, 2, HintUI::kPaid}, Case{30, 1, HintUI::kPaid}}) {
    setRecord(c.passed, c.balance);
    play(1);
    HintUI& ui = button();
    EXPECT_EQ(ui.status, c.status) << c.passed << " passed, " << c.balance << " hints";
    EXPECT_EQ(object("HUD/hint/video").activeSelf(), c.status == HintUI::kVideo);
    EXPECT_EQ(object("HUD/hint/num").activeSelf(), c.status == HintUI::kPaid);
    EXPECT_EQ(object("HUD/hint/txt").getComponent<engine::Text>()->text, "HINT");
    if (c.status == HintUI::kPaid) {
      EXPECT_EQ(object("HUD/hint/num/count").getComponent<engine::Text>()->text,
                std::to_string(c.balance));
    }
  }
}

TEST_F(HintButton, APaidHintSpendsOneAndTheReloadedLevelShowsSkip) {
  setRecord(8, 3);
  play(1);
  ASSERT_EQ(button().status, HintUI::kPaid);
  pressHint();
  // The hint is paid for at the press, before the level has reloaded.
  EXPECT_EQ(PrefManager::getHintCount(), 2);
  EXPECT_TRUE(PrefManager::isHintUsed());
  waitForLevel(1);
  ASSERT_EQ(engine::SceneManager::activeScene().name(), "tiny_2");
  EXPECT_TRUE(hints().isInHint);
  EXPECT_EQ(LevelManager::sameLevelCount(), 1);
  // A new lookup: the reload brought a new button, now in its skip state.
  HintUI& skip = button();
  EXPECT_EQ(skip.status, HintUI::kSkip);
  EXPECT_EQ(object("HUD/hint/txt").getComponent<engine::Text>()->text, "SKIP");
  EXPECT_EQ(skip.hintImg->sprite, engine::Resources::load<engine::Sprite>("Sprites/UI/btn_skip"));
  EXPECT_FALSE(object("HUD/hint/num").activeSelf());

  // Skipping wins the level with three stars.
  pressHint();
  // The win dialog does not come at once, so half a second of game time is played first.
  runUntil(engine::Time::time() + 0.5f);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::win));
  EXPECT_EQ(PrefManager::getHintCount(), 2);
}

TEST_F(HintButton, AFreeHintCostsNothing) {
  setRecord(2, 3);
  play(1);
  pressHint();
  waitForLevel(1);
  EXPECT_TRUE(hints().isInHint);
  EXPECT_EQ(PrefManager::getHintCount(), 3);
  EXPECT_EQ(button().status, HintUI::kSkip);
}

TEST_F(HintButton, NothingIsSpentWhereNoHintCanBePlayed) {
  // The first level never starts a hint, and tiny_3 has no hint resource.
  for (int level : {0, 2}) {
    // Eight passed with 3 hints makes the button paid, so an unchanged balance shows that the
    // press itself was refused.
    setRecord(8, 3);
    play(level);
    pressHint();
    frames(2);
    EXPECT_EQ(PrefManager::getHintCount(), 3) << level;
    EXPECT_FALSE(HintUI::hintUsed) << level;
    EXPECT_FALSE(hints().isInHint) << level;
    EXPECT_EQ(LevelManager::sameLevelCount(), 0) << level;
  }
  // Nor is a video offered for it.
  setRecord(8, 0);
  play(2);
  ASSERT_EQ(button().status, HintUI::kVideo);
  pressHint();
  EXPECT_EQ(currentDialog(), -1);
}

// The first press only sets HintUI::hintUsed; the next entry to the same level reads it and shows
// SKIP. The saved balance and the saved hint use take no part.
TEST_F(HintButton, OnTheFirstLevelAFreePressMakesTheNextEntryASkipThatWinsWithThreeStars) {
  setRecord(0, 0);
  play(0);
  ASSERT_EQ(button().status, HintUI::kFree);
  EXPECT_TRUE(button().gameObject().getComponent<engine::Button>()->interactable);
  pressHint();
  frames(2);
  EXPECT_TRUE(HintUI::hintUsed);
  // No hint is played there: the level goes on and the stored hint use stays unset.
  EXPECT_FALSE(PrefManager::isHintUsed());
  EXPECT_FALSE(hints().isInHint);
  EXPECT_EQ(LevelManager::sameLevelCount(), 0);

  play(0);
  EXPECT_EQ(LevelManager::sameLevelCount(), 1);
  ASSERT_EQ(button().status, HintUI::kSkip);
  EXPECT_EQ(object("HUD/hint/txt").getComponent<engine::Text>()->text, "SKIP");
  // Time already used must not cost the skip any of its stars.
  engine::findObjectOfType<GameController>()->timeUsed(25);
  pressHint();
  runUntil(engine::Time::time() + 0.5f);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::win));
  EXPECT_EQ(GameController::starCount, 3);
}

// In the free state the button stays enabled even on tiny_3, which has no hint: 0 passed is free
// and enabled, 8 passed is not. On level 1 both the paid and the video state have something to do.
TEST_F(HintButton, AButtonWhosePressCanDoNothingLooksDisabled) {
  struct Case {
    int level;
    int passed;
    int balance;
    bool enabled;
  };
  // Level 0 plays no hint; tiny_3 has none to play.
  for (Case c :
       {Case{0, 8, 3, false}, Case{0, 8, 0, false}, Case{2, 8, 3, false}, Case{2, 8, 0, false},
        Case{2, 0, 0, true}, Case{1, 8, 3, true}, Case{1, 8, 0, true}}) {
    setRecord(c.passed, c.balance);
    play(c.level);
    auto* press = button().gameObject().getComponent<engine::Button>();
    EXPECT_EQ(press->interactable, c.enabled) << c.level << " " << c.passed << " " << c.balance;
    // The tint is read only after a frame, whereas interactable is right as soon as the level is
    // loaded.
    frames(1);
    EXPECT_EQ(button().hintImg->tint == press->disabledColor, !c.enabled) << c.level;
  }
}

TEST_F(HintButton, WithoutAReadyVideoTheButtonSaysWhy) {
  setRecord(8, 0);
  play(1);
  pressHint();
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::videoLoading));
  DialogController::instance->CloseCurrentDialog();
  // Gives the closed dialog time to go before the next press opens another.
  frames(30);
  // The fixture reports a local network until now; its TearDown lifts this override.
  engine::NetworkReachability::setOverride(engine::Reachability::NotReachable);
  pressHint();
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::noInternet));
  EXPECT_FALSE(HintUI::hintUsed);
}

// The finished video is reported under a name, and only "hint" may start a hint here. The balance
// stays 0, as the video pays for it.
TEST_F(HintButton, AWatchedHintVideoStartsTheHint) {
  engine::createObject("Ads").addComponent<AdsControl>();
  setRecord(8, 0);
  play(1);
  ASSERT_NE(AdsControl::Instance(), nullptr);
  AdsControl::Instance()->onRewardVideoComplete("Win");  // another screen's video
  frames(1);
  EXPECT_FALSE(HintUI::hintUsed);
  AdsControl::Instance()->onRewardVideoComplete("hint");
  waitForLevel(1);
  EXPECT_TRUE(hints().isInHint);
  EXPECT_EQ(button().status, HintUI::kSkip);
  EXPECT_EQ(PrefManager::getHintCount(), 0);
}

// The first load of a level counts as 0, so the third attempt is sameLevelCount 2. The tunable of
// 15 is inclusive: 15 passed still shows the hand, while 16 shakes the button instead.
TEST_F(HintButton, TheThirdAttemptShowsTheGuideHandOrShakesTheButton) {
  struct Case {
    int passed;
    bool hand;
  };
  for (Case c : {Case{15, true}, Case{16, false}}) {
    setRecord(c.passed, 3, 5, 15);
    play(1);  // a different level than before: the first attempt
    EXPECT_FALSE(object("HUD/hint/guideHand").activeSelf());
    play(1);
    EXPECT_FALSE(object("HUD/hint/guideHand").activeSelf());
    play(1);
    ASSERT_EQ(LevelManager::sameLevelCount(), 2);
    EXPECT_EQ(object("HUD/hint/guideHand").activeSelf(), c.hand) << c.passed;
    // Four frames in, a shaking button is caught while smaller than its normal scale of 1.
    frames(4);
    float scale = button().transform().localScale().x;
    if (c.hand)
      EXPECT_FLOAT_EQ(scale, 1.0f);
    else
      EXPECT_LT(scale, 1.0f);
    play(2);  // leave for another level so the next case starts afresh
  }
}

// The count reaches 2 just as in the test above, so only hint mode and the skip state keep the
// hand and the shake away.
TEST_F(HintButton, NeitherHandNorShakeInHintModeOrOnTheSkipButton) {
  setRecord(8, 3, 5, 15);
  play(1);
  play(1);
  pressHint();  // paid hint: the third load in a row is in hint mode and shows SKIP
  waitForLevel(1);
  ASSERT_EQ(LevelManager::sameLevelCount(), 2);
  EXPECT_FALSE(object("HUD/hint/guideHand").activeSelf());
  frames(4);
  EXPECT_FLOAT_EQ(button().transform().localScale().x, 1.0f);
}

// With no hints and the free levels passed, a press would normally ask for a video; in edit mode
// it starts the hint with no dialog.
TEST_F(HintButton, EditModeStartsAHintInAnyState) {
  setRecord(8, 0);
  HintHelpter::openEdit = true;
  play(1);
  ASSERT_EQ(button().status, HintUI::kVideo);
  pressHint();
  waitForLevel(1);
  EXPECT_TRUE(hints().isInHint);
  EXPECT_EQ(currentDialog(), -1);
}

// The saved balance changes at once, while the number on screen runs after it: from 3 towards 8,
// still between the two after 6 frames and there after 20 more.
TEST_F(HintButton, TheCounterCountsToTheNewBalanceAndCheersForGains) {
  setRecord(8, 3);
  play(1);
  engine::Text& count = *object("HUD/hint/num/count").getComponent<engine::Text>();
  Hint& counter = *object("HUD/hint/num").getComponent<Hint>();
  EXPECT_EQ(counter.hintCount, 3);
  long sounds = soundsPlayed();
  Hint::updateHint(5, "test");
  EXPECT_EQ(PrefManager::getHintCount(), 8);
  EXPECT_EQ(lastSound(), "hints");
  EXPECT_EQ(soundsPlayed(), sounds + 1);
  frames(6);
  int midway = counter.hintCount;
  EXPECT_GT(midway, 3);
  EXPECT_LT(midway, 8);
  frames(20);
  EXPECT_EQ(counter.hintCount, 8);
  EXPECT_EQ(count.text, "8");
  Hint::updateHint(-1, "hint");
  frames(20);
  EXPECT_EQ(count.text, "7");
  EXPECT_EQ(soundsPlayed(), sounds + 1);  // spending is not cheered
}

// The level is not reloaded here: the announcement alone takes the button from paid to video when
// the last hint goes.
TEST_F(HintButton, HintUpdatesReachEveryButtonAndCounter) {
  setRecord(8, 1);
  play(1);
  ASSERT_EQ(button().status, HintUI::kPaid);
  Hint::updateHint(-1, "test");
  EXPECT_EQ(button().status, HintUI::kVideo);
}

// Needs nothing beyond the hint fixture; the name keeps these tests apart from those of the
// button.
class GuideHand : public HintTest {};

TEST_F(GuideHand, GoesAwayWithTheFirstRemoval) {
  play(2);
  engine::GameObject& hand = engine::createObject("GuideHand");
  hand.addComponent<FirstUserGuideHand>();
  frames(1);
  EXPECT_TRUE(hand.activeSelf());
  // A tap on empty space removes nothing, so the hand stays; tapping the block removes it and
  // hides the hand.
  tap({3, 4});  // nothing there
  EXPECT_TRUE(hand.activeSelf());
  tapObject(object("sprites/Block"));
  EXPECT_FALSE(hand.activeSelf());
}
