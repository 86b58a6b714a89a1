/*
 * Tests the lottery wheel from the draw of a sector to the payment of its prize. onSpin picks the
 * result at once and starts a tween; when the turn ends, onSpinComplete pays directly, opens the
 * triple offer or unlocks a skin. The stored spin count decides whether a result is scripted, and
 * the used flag, the remote switch and the opening source decide between the free and the video
 * button. Some tests call onSpinComplete themselves to reach a given sector without waiting.
 */
#include "economy/dialog_lottery.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/pref_manager.hpp"
#include "economy/dialog_lottery_tripple.hpp"
#include "economy/remote_config.hpp"
#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/tween.hpp"
#include "tests/economy/reward_fixture.hpp"

namespace {

using economy_testing::RewardTest;

class LotteryTest : public RewardTest {
 protected:
  // Opens the wheel as the win dialog does (empty source) or as a spin day does.
  DialogLottery* open(const std::string& from = "") {
    controller->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, from);
    auto* wheel = top<DialogLottery>();
    seconds(0.5f);
    return wheel;
  }
  void spinToTheEnd(DialogLottery& wheel) {
    wheel.onSpin();
    // The extra 0.2 s lets the end of the turn and its payment run before the caller looks.
    seconds(DialogLottery::kSpinTime + 0.2f);
  }
  void pressBack() {
    // Press and release fall in separate frames, so the dialog sees one full key press and the
    // next call counts as a new one.
    engine::Input::pushKey(engine::KeyCode::Escape, true);
    frames(1);
    engine::Input::pushKey(engine::KeyCode::Escape, false);
    frames(1);
  }
  // The first two spins of the installation are behind us.
  static void pastTheScriptedSpins() {
    // A count of 2 leaves the scripted results behind. The used flag means that a wheel opened
    // without a source may cost a video, so tests that need a free spin open it as a spin day
    // does.
    PrefManager::setLotteryCount(2);
    PrefManager::setLotteryUsed();
  }
};

TEST(LotterySectors, EveryDrawLandsOnTheSectorOfItsBound) {
  // No scene is needed, because sectorOf works from the wheel's own bounds and the number passed
  // in.
  DialogLottery wheel;
  std::array<int, DialogLottery::kSectors> hits{};
  for (int r = 0; r < 100; ++r)
    ++hits[static_cast<std::size_t>(wheel.sectorOf(r))];
  // Feeding in 0 to 99 once each turns the hits into percentages: 10 + 15 + 10 + 15 + 15 + 8 + 15
  // + 12 = 100.
  EXPECT_EQ(hits, (std::array<int, 8>{10, 15, 10, 15, 15, 8, 15, 12}));
  // Five full turns are 1800 degrees, each sector is 45 wide and 22.5 more reaches its middle.
  // Sector 0 stops at -1822.5 and sector 7 at -2137.5.
  EXPECT_FLOAT_EQ(DialogLottery::stopAngle(0), -1822.5f);
  EXPECT_FLOAT_EQ(DialogLottery::stopAngle(7), -(1800.0f + 315.0f + 22.5f));
}

TEST_F(LotteryTest, TheFirstTwoSpinsAreScriptedAndThenTheDrawStands) {
  PrefManager::setCoin(0);
  DialogLottery* wheel = open();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->btnSpin->activeSelf());
  EXPECT_FALSE(wheel->btnLater->activeSelf());
  spinToTheEnd(*wheel);
  // The first spin of an installation always gives sector 4, worth 700 coins, whatever was drawn.
  EXPECT_EQ(wheel->lastResult(), 4);
  EXPECT_EQ(PrefManager::getCoin(), 700) << "the first spin pays directly";
  EXPECT_TRUE(wheel->btnLater->activeSelf());
  EXPECT_FLOAT_EQ(wheel->lottery->transform().localRotation(), DialogLottery::stopAngle(4));
  EXPECT_EQ(PrefManager::getLotteryCount(), 1);
  wheel->Close();
  seconds(0.5f);

  RemoteConfig::Instance()->freePrize_status = 0;  // the second spin free as well
  wheel = open();
  spinToTheEnd(*wheel);
  // The second result is scripted too: sector 6, worth 1000.
  EXPECT_EQ(wheel->lastResult(), 6);
  auto* offer = top<DialogLotteryTripple>();
  ASSERT_NE(offer, nullptr) << "1000 coins go through the triple offer";
  EXPECT_EQ(offer->coins, 1000);
  EXPECT_EQ(offer->videoFrom, "LotteryTripple") << "its own source, not the wheel's";
  // The prize is not settled while the offer is open, so the way out of the wheel stays hidden
  // until then.
  EXPECT_FALSE(wheel->btnLater->activeSelf());
  seconds(0.5f);
  videoCompleted("LotteryTripple");
  // 700 from the first spin plus 3 x 1000 from the tripled offer.
  EXPECT_EQ(PrefManager::getCoin(), 3700);
  EXPECT_TRUE(wheel->btnLater->activeSelf());
  EXPECT_EQ(PrefManager::getLotteryCount(), 2);
}

TEST_F(LotteryTest, FreeOnceThenOnlyByVideo) {
  RemoteConfig::Instance()->freePrize_status = 1;
  pastTheScriptedSpins();
  DialogLottery* wheel = open();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->btnSpin->activeSelf()) << "used before: this spin costs a video";
  EXPECT_TRUE(wheel->btnSpin1->activeSelf());
  // Without a video ready the video button tells why and nothing turns.
  click(*wheel, "Frame/BtnSpin1");
  seconds(0.3f);
  EXPECT_FALSE(wheel->spinning());
  EXPECT_TRUE(controller->isTopDialog(DialogType::videoLoading) ||
              controller->isTopDialog(DialogType::noInternet));
  controller->current->Close();
  seconds(0.5f);
  // Other videos do not spin it; its own do.
  videoCompleted("Win");
  // The triple offer lies over the wheel and plays videos too. Its source differs from the wheel's
  // "Spin", so completing one cannot turn the wheel underneath.
  videoCompleted("LotteryTripple");
  EXPECT_FALSE(wheel->spinning());
  videoCompleted("Spin");
  EXPECT_TRUE(wheel->spinning());
  EXPECT_FALSE(wheel->btnSpin1->activeSelf());
  seconds(DialogLottery::kSpinTime + 0.2f);
  EXPECT_FALSE(wheel->spinning());

  // A spin day's wheel is free even so.
  while (controller->current) {
    controller->current->Close();
    seconds(0.5f);
  }
  wheel = open("dialyReward");
  EXPECT_TRUE(wheel->btnSpin->activeSelf());
  EXPECT_FALSE(wheel->btnSpin1->activeSelf());
}

TEST_F(LotteryTest, TheBackKeyIsRefusedWhileTheSpinIsOwedOrTurning) {
  DialogLottery* wheel = open("dialyReward");
  ASSERT_NE(wheel, nullptr);
  // The raw pointer would dangle once the dialog is destroyed. This reference turns false then, so
  // it can be tested safely afterwards.
  engine::Ref<DialogLottery> alive(wheel);
  pressBack();
  EXPECT_TRUE(controller->isTopDialog(DialogType::lottery)) << "the spin is owed";
  wheel->onSpin();
  seconds(1.0f);
  pressBack();
  EXPECT_TRUE(controller->isTopDialog(DialogType::lottery)) << "the wheel turns";
  wheel->onSpin();
  EXPECT_EQ(PrefManager::getLotteryCount(), 1) << "a press while it turns does not spin again";
  // A second of the turn has already passed, so waiting the full spin time again goes beyond its
  // end.
  seconds(DialogLottery::kSpinTime);
  ASSERT_TRUE(alive);
  pressBack();
  EXPECT_FALSE(controller->IsDialogShowing(DialogType::lottery)) << "paid: it may go";
  seconds(0.5f);
  EXPECT_FALSE(alive);
}

TEST_F(LotteryTest, TheSpinDiesWithTheDialogAndPaysNothingAfterIt) {
  pastTheScriptedSpins();
  DialogLottery* wheel = open("dialyReward");
  ASSERT_NE(wheel, nullptr);
  // Taken as a base before the spin, because other tweens may be running. The spin adds exactly
  // one.
  const std::size_t tweens = engine::Tweens::activeCount();
  wheel->onSpin();
  seconds(1.0f);
  EXPECT_EQ(engine::Tweens::activeCount(), tweens + 1);
  const int coins = PrefManager::getCoin(), hints = PrefManager::getHintCount();
  wheel->Close();  // a scene change closes every dialog
  // Gives a tween that had survived the dialog time to finish and pay.
  seconds(6.0f);
  EXPECT_EQ(engine::Tweens::activeCount(), tweens);
  EXPECT_EQ(PrefManager::getCoin(), coins);
  EXPECT_EQ(PrefManager::getHintCount(), hints);
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(LotteryTest, WithEveryLotterySkinUnlockedTheSkinSectorPays1200ThroughTheTriple) {
  pastTheScriptedSpins();
  // These are the skins the wheel can give. With all three owned, sector 7 has no skin left and
  // turns into a coin prize of 1200.
  for (const char* id : {"28", "24", "29"})
    PrefManager::unlockMan(id);
  DialogLottery* wheel = open("dialyReward");
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->skinObj->activeSelf());
  EXPECT_TRUE(wheel->replaceObj->activeSelf());
  EXPECT_EQ(wheel->types[7], COIN_ADD);
  wheel->onSpinComplete(7);
  auto* offer = top<DialogLotteryTripple>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->coins, 1200);
  // The plain claim pays the offer once, without tripling.
  offer->onClaim();
  EXPECT_EQ(PrefManager::getCoin(), 1200);
}

TEST_F(LotteryTest, TheSkinSectorUnlocksTheLotterySkinsInTheirOrder) {
  pastTheScriptedSpins();
  DialogLottery* wheel = open("dialyReward");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->values[7], "28");
  wheel->onSpinComplete(7);
  EXPECT_TRUE(controller->isTopDialog(DialogType::manUnlock));
  EXPECT_TRUE(wheel->btnLater->activeSelf());
  const auto unlocked = PrefManager::getUnlockedMan();
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "28"), unlocked.end());
  // Unlocking 28 does not change the sector by itself. The next spin looks again for the first
  // skin not yet owned, which is 24.
  wheel->onSpin();  // refreshes the sector before it draws
  EXPECT_EQ(wheel->values[7], "24");
}

TEST_F(LotteryTest, PrizeFrequenciesOverManySpinsFollowTheChances) {
  pastTheScriptedSpins();
  DialogLottery* wheel = open("dialyReward");
  ASSERT_NE(wheel, nullptr);
  // A fixed seed gives the same draws on each run, so the test cannot fail by chance.
  DialogLottery::draws().seed(20240309);
  constexpr int kSpins = 8000;
  std::array<int, DialogLottery::kSectors> hits{};
  for (int i = 0; i < kSpins; ++i) {
    wheel->onSpin();
    ++hits[static_cast<std::size_t>(wheel->lastResult())];
    // Stop the turn at once; the payment is not what is counted here.
    engine::Tweens::killAll(wheel->lottery.get());
    // -1 is no sector, so this ends the turn without a prize. The turn has to be ended, since
    // onSpin ignores a press while the wheel is turning.
    wheel->onSpinComplete(-1);
  }
  // The same chances as the counts per hundred above. Over 8000 spins a chance of 0.15 varies by
  // about 0.004, so the tolerance of 0.02 is some five times that.
  const double expected[] = {0.10, 0.15, 0.10, 0.15, 0.15, 0.08, 0.15, 0.12};
  for (int s = 0; s < DialogLottery::kSectors; ++s)
    EXPECT_NEAR(hits[static_cast<std::size_t>(s)] / double(kSpins), expected[s], 0.02)
        << "sector " << s;
}

}  // namespace
