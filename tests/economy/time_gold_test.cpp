/*
 * Tests the coin chest that fills with time, first its arithmetic in TimeGoldFill and then the
 * TimeGold widget on a canvas. The widget tests store a begin time, move the fixture's clock,
 * press onClaim and look at the saved coins or at the dialog that opened. A clock move reaches the
 * chest's texts with the next frame, so frames(1) follows it before they are read. Small claims
 * are paid at once, while larger ones go through a DialogLotteryTripple that pays when it is
 * answered.
 */
#include "economy/time_gold.hpp"

#include <gtest/gtest.h>

#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "economy/dialog_lottery_tripple.hpp"
#include "economy/remote_config.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/economy/reward_fixture.hpp"

namespace {

using economy_testing::RewardTest;

TEST(TimeGoldFillTest, TheDefaultsFillTwoThousandCoinsInTwoHours) {
  const TimeGoldFill fill = TimeGoldFill::from(24000, 12);
  // A day of 86400 seconds split into 12 fillings gives 7200 seconds for one.
  EXPECT_EQ(fill.maxTime, 7200);
  // One filling holds 24000 / 12 = 2000 coins and has 720 steps of 10 seconds, so a step adds
  // about 2.78 coins.
  EXPECT_FLOAT_EQ(fill.oneCircleAddCoin, 24000.0f / 12.0f / 720.0f);
  EXPECT_EQ(fill.leastClaim(), 2);
  EXPECT_EQ(fill.half(), 1000);
  struct Case {
    double used;
    int coins;
    const char* left;
  };
  // Coins grow in whole steps of 10 seconds and are rounded up: 9.99 seconds give 0, 10 seconds
  // give 2.78 shown as 3, and 7199 seconds give 719 steps, 1997.2 shown as 1998. The time left
  // rounds up to whole seconds, so 7190.01 reads 01:59:51.
  for (auto [used, coins, left] :
       {Case{0, 0, "02:00:00"}, Case{9.99, 0, "01:59:51"}, Case{10, 3, "01:59:50"},
        Case{540, 150, "01:51:00"}, Case{7199, 1998, "00:00:01"}, Case{7200, 2000, "00:00:00"}}) {
    EXPECT_EQ(fill.coinsAt(used), coins) << used;
    EXPECT_EQ(fill.timeLeftText(used), left) << used;
  }
  // The text is not capped at a full filling: one second before the start leaves 7201 seconds.
  EXPECT_EQ(TimeGoldFill::from(24000, 12).timeLeftText(-1 + 0.0), "02:00:01");
}

TEST(TimeGoldFillTest, TheValueIsCompactFromOneThousandOn) {
  struct Case {
    int coins;
    const char* shown;
  };
  // The decimal is cut and not rounded: 12999 shows 12.9k, where rounding would give 13.0k.
  for (auto [coins, shown] : {Case{0, "0"}, Case{3, "3"}, Case{999, "999"}, Case{1000, "1.0k"},
                              Case{1234, "1.2k"}, Case{2000, "2.0k"}, Case{12999, "12.9k"}})
    EXPECT_EQ(TimeGoldFill::valueText(coins), shown) << coins;
}

TEST(TimeGoldFillTest, TunablesOutsideTheirRangeFallBackToTheDefaults) {
  struct Case {
    int total, count;
  };
  // A count of 8641 is the first one too many, because a filling would then last less than one
  // step of 10 seconds.
  for (auto [total, count] :
       {Case{24000, 0}, Case{24000, -3}, Case{24000, 8641}, Case{0, 12}, Case{-5, 12}}) {
    // Made anew in each round, so a line logged for an earlier case cannot satisfy a later one.
    testing_support::LogCapture log;
    const TimeGoldFill fill = TimeGoldFill::from(total, count);
    EXPECT_EQ(fill.maxTime, 7200) << total << "/" << count;
    // The default step is about 2.78, so a value above 2.7 shows that the total fell back together
    // with the count.
    EXPECT_GT(fill.oneCircleAddCoin, 2.7f) << total << "/" << count;
    EXPECT_TRUE(log.contains("TimeGold")) << "the fallback is logged";
  }
  // The extremes inside the range still make a chest that grows.
  EXPECT_EQ(TimeGoldFill::from(1, 8640).maxTime, 10);
  // One coin a filling and one step in it: the first 10 seconds fill the whole chest.
  EXPECT_EQ(TimeGoldFill::from(8640, 8640).coinsAt(10), 1);
}

// The chest widget on a canvas, as the win dialog carries it.
class TimeGoldTest : public RewardTest {
 protected:
  // Wires the widget's parts by hand in place of a prefab. Tests that need a begin time or other
  // tunables must set them before calling this.
  TimeGold* makeChest() {
    auto& canvas = engine::createObject("Canvas");
    canvas.addComponent<engine::Canvas>()->sortingOrder = 40;
    auto& root = engine::createObject("TimeGold", &canvas);
    auto* chest = root.addComponent<TimeGold>();
    chest->time = engine::createObject("Time", &root).addComponent<engine::Text>();
    chest->value = engine::createObject("Value", &root).addComponent<engine::Text>();
    chest->claim = engine::createObject("Claim", &root).addComponent<engine::Text>();
    chest->progress = engine::createObject("Progress", &root).addComponent<engine::Image>();
    chest->shine = &engine::createObject("Shine", &root);
    chest->particalAnchor = &engine::createObject("Anchor", &root);
    chest->particalOne = {"Prefabs/Effects/ChestCoin"};
    chest->particalFull = {"Prefabs/Effects/ChestFull"};
    // The tests read the texts straight after this call, and it takes a frame for the chest to
    // write them.
    frames(1);
    return chest;
  }
  static bool claimShown(const TimeGold& chest) { return chest.claim->gameObject().activeSelf(); }
  // A claim a while ago: the begin time is now, then the clock moves on.
  static void claimedAgo(double seconds) {
    PrefManager::setTimeGoldBeginTime();
    advanceClock(seconds);
  }
};

TEST_F(TimeGoldTest, OnTheFirstRunTheChestIsFullAndItsClaimOffersTheTriple) {
  // No begin time was stored here, and the chest then counts as full instead of empty.
  TimeGold* chest = makeChest();
  EXPECT_EQ(chest->value->text, "2.0k");
  EXPECT_EQ(chest->time->text, "FULL");
  EXPECT_TRUE(chest->shine->activeSelf());
  EXPECT_TRUE(chest->showsFullEffect());
  EXPECT_TRUE(claimShown(*chest));
  // The bar shows the way through the current 10 second step, not the whole filling, so a full
  // chest has it at 0.
  EXPECT_FLOAT_EQ(chest->progress->fillAmount, 0.0f);

  chest->onClaim();
  auto* offer = top<DialogLotteryTripple>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->coins, 2000);
  EXPECT_EQ(offer->videoFrom, "timeGoldTripple");
  EXPECT_EQ(PrefManager::getCoin(), 0) << "paid only when the offer answers";
  // The effect ends with the press itself, while the texts change in the next frame.
  EXPECT_FALSE(chest->showsFullEffect());
  frames(1);
  EXPECT_EQ(chest->value->text, "0") << "emptied from now";
  EXPECT_EQ(chest->time->text, "02:00:00");
}

TEST_F(TimeGoldTest, NineMinutesAfterAClaimItHoldsOneHundredFifty) {
  // 540 seconds are 54 steps of 2.78 coins, which makes 150.
  claimedAgo(540);
  TimeGold* chest = makeChest();
  EXPECT_EQ(chest->coins(), 150);
  EXPECT_EQ(chest->value->text, "150");
  EXPECT_EQ(chest->time->text, "01:51:00");
  EXPECT_FALSE(chest->shine->activeSelf());
  EXPECT_FALSE(chest->showsFullEffect());
}

TEST_F(TimeGoldTest, TheFirstCycleShowsThreeCoinsAndTheClaimButton) {
  // One second short of the first step, so there are no coins yet and the button stays hidden. The
  // press below calls onClaim directly and must still be turned down.
  claimedAgo(9);
  TimeGold* chest = makeChest();
  EXPECT_EQ(chest->value->text, "0");
  EXPECT_FALSE(claimShown(*chest));
  chest->onClaim();
  EXPECT_EQ(PrefManager::getCoin(), 0) << "nothing to claim";
  advanceClock(1);
  frames(1);
  EXPECT_EQ(chest->value->text, "3");
  EXPECT_TRUE(claimShown(*chest));
  EXPECT_FLOAT_EQ(chest->progress->fillAmount, 0.0f);
  // Five seconds into the second step of ten put the bar at one half.
  advanceClock(5);
  frames(1);
  EXPECT_NEAR(chest->progress->fillAmount, 0.5f, 1e-4);
}

TEST_F(TimeGoldTest, BelowHalfAFillingItPaysAtOnceFromHalfItOffersTheTriple) {
  // One filling of 2000 coins a day: still 1000 for half a filling, and fine enough steps to
  // hold exactly 999 (the defaults step from 998 to 1000).
  RemoteConfig::Instance()->timeGold_total = 2000;
  // Set before makeChest, so that the chest and the fill computed here work from the same numbers.
  RemoteConfig::Instance()->timeGold_count = 1;
  const TimeGoldFill fill = TimeGoldFill::from(2000, 1);
  ASSERT_EQ(fill.half(), 1000);
  int cycles = 0;
  // A step now adds 2000 / 8640, about 0.23 coins, so the rounded amount passes through each whole
  // number and the search stops at exactly 999.
  while (fill.coinsAt(cycles * 10.0) < 999)
    ++cycles;
  ASSERT_EQ(fill.coinsAt(cycles * 10.0), 999);
  claimedAgo(cycles * 10.0);
  TimeGold* chest = makeChest();
  ASSERT_EQ(chest->coins(), 999);
  chest->onClaim();
  EXPECT_EQ(PrefManager::getCoin(), 999);
  EXPECT_FALSE(controller->IsDialogShowing());
  chest->onClaim();
  EXPECT_EQ(PrefManager::getCoin(), 999) << "a second press in the same frame pays nothing";

  int more = 0;
  // The claim above restarted the filling, so the steps to 1000 are counted from zero and not from
  // 999.
  while (fill.coinsAt(more * 10.0) < 1000)
    ++more;
  ASSERT_EQ(fill.coinsAt(more * 10.0), 1000);
  advanceClock(more * 10.0);
  frames(1);
  ASSERT_EQ(chest->coins(), 1000);
  chest->onClaim();
  chest->onClaim();
  auto* offer = top<DialogLotteryTripple>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->coins, 1000);
  EXPECT_EQ(controller->dialogs.size(), 1u) << "one offer for one claim";
  offer->onClaim();
  // The 999 paid at once plus the 1000 of the offer. Answering with onClaim pays the plain amount,
  // not the triple.
  EXPECT_EQ(PrefManager::getCoin(), 1999);
}

TEST_F(TimeGoldTest, TheTripleOfTheChestPaysThreeTimesAfterItsOwnVideoOnly) {
  TimeGold* chest = makeChest();
  chest->onClaim();
  auto* offer = top<DialogLotteryTripple>();
  ASSERT_NE(offer, nullptr);
  seconds(0.5f);
  // The offer listens for the name it carries in videoFrom, so these two must leave the coins
  // alone.
  videoCompleted("LotteryTripple");
  videoCompleted("Spin");
  EXPECT_EQ(PrefManager::getCoin(), 0) << "videos of other sources do not pay this offer";
  videoCompleted("timeGoldTripple");
  // Three times the 2000 coins of a full chest.
  EXPECT_EQ(PrefManager::getCoin(), 6000);
  videoCompleted("timeGoldTripple");
  offer->onClaim();
  EXPECT_EQ(PrefManager::getCoin(), 6000) << "paid once";
}

TEST_F(TimeGoldTest, AClockMovedBackShowsAnEmptyChestAndNeverPaysTwice) {
  claimedAgo(7200);
  TimeGold* chest = makeChest();
  ASSERT_EQ(chest->coins(), 2000);
  chest->onClaim();
  // Takes the offer without a video, which pays 2000 once and closes the matter before the clock
  // is moved.
  top<DialogLotteryTripple>()->onClaim();
  ASSERT_EQ(PrefManager::getCoin(), 2000);
  // The player sets the clock back a day, past the begin time.
  advanceClock(-86400);
  frames(1);
  // The begin time now lies a day ahead of the clock. Such a negative span counts as no time
  // passed: no coins, a full two hours left and nothing to claim.
  EXPECT_EQ(chest->coins(), 0);
  EXPECT_EQ(chest->value->text, "0");
  EXPECT_EQ(chest->time->text, "02:00:00");
  EXPECT_FALSE(claimShown(*chest));
  chest->onClaim();
  EXPECT_FALSE(controller->IsDialogShowing());
  // And forward again: the chest fills from the claim, not from the day before.
  advanceClock(86400 + 540);
  frames(1);
  // Had the begin time been rewritten while the clock was back, 86940 seconds would have passed
  // here and the chest would hold 2000.
  EXPECT_EQ(chest->coins(), 150);
}

}  // namespace
