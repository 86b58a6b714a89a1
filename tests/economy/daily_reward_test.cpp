/*
 * Plays the daily reward dialog through its sixteen-day calendar with the clock set by hand. A
 * test opens the dialog through the controller, claims with the plain button or by completing a
 * video, lets engine time run, and then compares the coins, hints and claim count held by
 * PrefManager. Two stored values link one day to the next: the claim count picks the calendar day,
 * and the day number of the last claim decides whether a new claim is due. Dialogs left over from
 * one day are closed before the next is opened.
 */
#include "economy/dialog_daily_reward.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "economy/daily_reward_item.hpp"
#include "economy/dialog_lottery.hpp"
#include "economy/remote_config.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/economy/reward_fixture.hpp"

namespace {

using economy_testing::RewardTest;

class DailyRewardTest : public RewardTest {
 protected:
  // Opens the daily reward as the home screen does and lets its first frames run.
  DialogDailyReward* open() {
    controller->ShowDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT, "");
    auto* dialog = top<DialogDailyReward>();
    frames(2);
    return dialog;
  }
  // Claims today's day with the plain button and lets whatever follows settle.
  void claimToday() {
    DialogDailyReward* dialog = open();
    ASSERT_NE(dialog, nullptr);
    seconds(0.5f);
    dialog->onClaim();
    // Longer than the 0.8 s after which a claimed dialog closes, so what is still open afterwards
    // was opened by the reward itself.
    seconds(1.5f);
    // A skin or spin day leaves its celebration or wheel open: closed for the next day.
    while (controller->current) {
      controller->current->Close();
      // Closing takes time, so the loop waits before it looks at the current dialog again.
      seconds(0.5f);
    }
  }
  // The tests rely on the order of this list: index 0 is day 1 and index 15 is day 16.
  static std::vector<DailyRewardItem*> cells(DialogDailyReward& dialog) {
    return dialog.group->getComponentsInChildren<DailyRewardItem>(true);
  }
  static int day() { return Util::GetCurrentTimeInDays(); }
};

TEST_F(DailyRewardTest, OnAFreshInstallDayOneIsClaimableAndTheVideoPaysThreeTimes) {
  EXPECT_TRUE(DialogDailyReward::isShouldShow());
  DialogDailyReward* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(DialogDailyReward::isShowing);
  const auto items = cells(*dialog);
  ASSERT_EQ(items.size(), 16u);
  EXPECT_EQ(items[0]->day->text, "Day 1");
  EXPECT_EQ(items[15]->day->text, "Day 16");
  EXPECT_EQ(items[0]->bg->sprite, items[0]->canClaim);
  EXPECT_EQ(items[1]->bg->sprite, items[1]->futureClaim);
  EXPECT_EQ(items[0]->valueObj->getComponent<engine::Text>()->text, "200");
  EXPECT_TRUE(dialog->btn1->activeSelf());
  EXPECT_FALSE(dialog->btn2->activeSelf());

  videoCompleted("DailyReward");
  // Day 1 is worth 200 and the video triples it: 3 x 200 = 600.
  EXPECT_EQ(PrefManager::getCoin(), 600);
  EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 1);
  EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), day());
  // The dialog is still open here, so both ways of claiming are tried again and must be refused by
  // the stored claim, not by the dialog being gone.
  dialog->onClaim();
  videoCompleted("DailyReward");
  EXPECT_EQ(PrefManager::getCoin(), 600) << "one claim a day";
  seconds(1.0f);
  EXPECT_FALSE(controller->IsDialogShowing()) << "closed 0.8 s after the claim";
  seconds(0.5f);
  // The flag is static and outlives the dialog, so it is checked apart from the controller's own
  // state.
  EXPECT_FALSE(DialogDailyReward::isShowing);
}

TEST_F(DailyRewardTest, TheCalendarOverSixteenDays) {
  // What one claim is expected to change. Coins and hints are compared as differences, since the
  // balances pile up over the sixteen days.
  struct Day {
    int coins;
    int hints;
    std::string skin;  // unlocked this day
    bool wheel;        // the wheel replaces the dialog
  };
  const Day kDays[] = {
      {200, 0, "", false}, {800, 0, "", false},  {0, 2, "", false},     {0, 0, "", true},
      {0, 0, "2", false},  {0, 3, "", false},    {2000, 0, "", false},  {3000, 0, "", false},
      {0, 0, "7", false},  {0, 0, "", true},     {0, 0, "22", false},   {5000, 0, "", false},
      {0, 0, "", true},    {8000, 0, "", false}, {12000, 0, "", false}, {20000, 0, "", false},
  };
  int today = day();
  for (int i = 0; i < 16; ++i) {
    setDay(++today);
    ASSERT_TRUE(DialogDailyReward::isClaimable()) << "day " << i + 1;
    // Read before the dialog opens, so that the differences below hold just this day's claim.
    const int coins = PrefManager::getCoin(), hints = PrefManager::getHintCount();
    DialogDailyReward* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const auto items = cells(*dialog);
    ASSERT_EQ(items.size(), 16u);
    for (int j = 0; j < 16; ++j) {
      const DailyRewardItem& cell = *items[j];
      // With i = 2, cells 0 and 1 show as claimed, cell 2 can be claimed and cells 3 to 15 lie in
      // the future.
      const auto& expected = j < i ? cell.hasClaimed : j == i ? cell.canClaim : cell.futureClaim;
      EXPECT_EQ(cell.bg->sprite, expected) << "day " << i + 1 << ", cell " << j + 1;
    }
    if (i > 0) {
      // The text of the cell claimed the day before is faded to an alpha of 0.3. Day 1 has no such
      // cell, hence the check on i.
      EXPECT_NEAR(items[i - 1]->txts[0]->color.a, 0.3f, 1e-6);
    }
    // Skin and spin days use the second button group; plain coin and hint days keep it hidden.
    const bool special = !kDays[i].skin.empty() || kDays[i].wheel;
    EXPECT_EQ(dialog->btn2->activeSelf(), special) << "day " << i + 1;
    seconds(0.5f);
    dialog->onClaim();
    if (kDays[i].wheel) {
      // The wheel is not there within the call to onClaim, so it gets two frames to appear.
      frames(2);
      auto* wheel = top<DialogLottery>();
      ASSERT_NE(wheel, nullptr) << "day " << i + 1;
      // The spelling matters: this exact source string is what the lottery tests also pass to get
      // the wheel of a spin day.
      EXPECT_EQ(wheel->from, "dialyReward");
    }
    if (!kDays[i].skin.empty()) {
      EXPECT_TRUE(controller->isTopDialog(DialogType::manUnlock)) << "day " << i + 1;
      const auto unlocked = PrefManager::getUnlockedMan();
      // A skin counts as unlocked once its id is in the stored list, whether or not its
      // celebration has been closed.
      EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), kDays[i].skin), unlocked.end());
    }
    EXPECT_EQ(PrefManager::getCoin() - coins, kDays[i].coins) << "day " << i + 1;
    // On a spin day both differences are zero, because the wheel is closed below without being
    // spun.
    EXPECT_EQ(PrefManager::getHintCount() - hints, kDays[i].hints) << "day " << i + 1;
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), i + 1);
    EXPECT_FALSE(DialogDailyReward::isClaimable()) << "claimed for today";
    seconds(1.5f);
    while (controller->current) {
      controller->current->Close();
      seconds(0.5f);
    }
  }
  // The day after the sixteenth: the calendar is finished and never shows again.
  setDay(++today);
  EXPECT_FALSE(DialogDailyReward::isShouldShow());
  EXPECT_FALSE(DialogDailyReward::isClaimable());
  // Waiting longer does not start the calendar again: sixteen claims are stored and no day is left
  // to pay.
  setDay(today + 30);
  EXPECT_FALSE(DialogDailyReward::isShouldShow());
}

TEST_F(DailyRewardTest, ASkippedDayGoesOnWithTheNextDayOfTheList) {
  claimToday();
  ASSERT_EQ(PrefManager::getCoin(), 200);
  // Five days pass, yet the stored claim count is still 1, so day 2 is next: 200 + 800 = 1000.
  // Elapsed days neither skip rewards nor start the list over.
  setDay(day() + 5);
  ASSERT_TRUE(DialogDailyReward::isClaimable());
  claimToday();
  EXPECT_EQ(PrefManager::getCoin(), 1000) << "day 2's 800, not a reset";
  EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 2);
}

TEST_F(DailyRewardTest, AfterTheFirstClaimTheNextDayNeedsAVideoReadyToOpenByItself) {
  claimToday();
  setDay(day() + 1);
  // The two questions part here. The reward can be claimed, but opening by itself also asks for a
  // ready video once a first claim has been made.
  EXPECT_TRUE(DialogDailyReward::isClaimable());
  EXPECT_FALSE(DialogDailyReward::isShouldShow()) << "no video is ready on this build";
}

TEST_F(DailyRewardTest, AClockSetBackNeverPaysTwice) {
  const int first = day();
  claimToday();
  ASSERT_EQ(PrefManager::getCoin(), 200);
  // Back a day, back a year, and the same day again later that day.
  for (int d : {first - 1, first - 365, first}) {
    setDay(d);
    // A claim needs a day later than the last claimed one. All three days tried here are earlier
    // or equal, so a comparison for mere inequality would pay again on the first two.
    EXPECT_FALSE(DialogDailyReward::isClaimable()) << d;
    EXPECT_FALSE(DialogDailyReward::isShouldShow()) << d;
    // The dialog can still be opened by hand on such a day, so the refusal has to hold inside it,
    // for the plain claim and for the video.
    DialogDailyReward* dialog = open();
    ASSERT_NE(dialog, nullptr);
    seconds(0.5f);
    dialog->onClaim();
    videoCompleted("DailyReward");
    seconds(1.0f);
    EXPECT_EQ(PrefManager::getCoin(), 200) << d;
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 1) << d;
  }
  // The next real day pays day 2.
  setDay(first + 1);
  claimToday();
  EXPECT_EQ(PrefManager::getCoin(), 1000);
}

TEST_F(DailyRewardTest, TwoPressesInOneFramePayOnce) {
  DialogDailyReward* dialog = open();
  ASSERT_NE(dialog, nullptr);
  seconds(0.5f);
  // No frame runs between the presses, so the first claim must lock out the others at once.
  // Waiting for the dialog to close would be too late.
  click(*dialog, "Frame/Btn1/Claim");
  click(*dialog, "Frame/Btn1/Claim");
  dialog->onClaim();
  EXPECT_EQ(PrefManager::getCoin(), 200);
  EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 1);
  EXPECT_FALSE(dialog->claim1->interactable);
}

TEST_F(DailyRewardTest, TheVideoButtonWithoutAVideoShowsTheNoticeAndPaysNothing) {
  DialogDailyReward* dialog = open();
  ASSERT_NE(dialog, nullptr);
  seconds(0.5f);
  click(*dialog, "Frame/Btn1/Video");
  seconds(0.5f);
  // Either notice will do. What counts is that the press neither pays nor uses up today's claim.
  EXPECT_TRUE(controller->isTopDialog(DialogType::videoLoading) ||
              controller->isTopDialog(DialogType::noInternet));
  EXPECT_EQ(PrefManager::getCoin(), 0);
  EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 0) << "the plain claim stays";
}

TEST_F(DailyRewardTest, OnASpinDayTheWheelOffersItsFreeSpinWhateverTheSwitchSays) {
  // Three claims with the last one yesterday make today day 4, the first spin day of the calendar.
  PrefManager::setDailyRewardClaimCount(3);
  PrefManager::setLastDailyRewardClaim(day() - 1);
  // A used free spin together with status 1 would normally put up the video button. The source
  // given by the daily reward has to win over both.
  PrefManager::setLotteryUsed();
  RemoteConfig::Instance()->freePrize_status = 1;
  DialogDailyReward* dialog = open();
  ASSERT_NE(dialog, nullptr);
  seconds(0.5f);
  dialog->onClaim();
  frames(2);
  auto* wheel = top<DialogLottery>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->btnSpin->activeSelf());
  EXPECT_FALSE(wheel->btnSpin1->activeSelf());
  EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 4) << "stored with the wheel shown";
}

}  // namespace
