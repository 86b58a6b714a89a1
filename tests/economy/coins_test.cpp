/*
 * Drives the coin counter through the static Coins::updateCoin and checks what follows from a
 * change: the stored balance, the COIN_UPDATE message and the animated number with its sound,
 * effect and icon pulse. A small canvas is built by hand and engine frames are stepped one batch
 * at a time, so a test can look at the number midway and again once it has settled. The first test
 * builds no counter, because storing and announcing must work without one on screen.
 */
#include "economy/coins.hpp"

#include <gtest/gtest.h>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "tests/economy/reward_fixture.hpp"

namespace {

using economy_testing::RewardTest;

class CoinsTest : public RewardTest {
 protected:
  // Set the stored balance before calling this. The one frame run at the end lets the counter
  // start, and the tests expect it to show that balance from then on.
  Coins* makeCounter() {
    auto& canvas = engine::createObject("Canvas");
    canvas.addComponent<engine::Canvas>()->sortingOrder = 30;
    auto& root = engine::createObject("Counter", &canvas);
    counter = root.addComponent<Coins>();
    counter->coinTxt = engine::createObject("CoinTxt", &root).addComponent<engine::Text>();
    counter->icon = &engine::createObject("Icon", &root);
    counter->anchor = counter->icon;
    counter->effect = {"Prefabs/Effects/Coins"};
    frames(1);
    return counter;
  }
  // Counts effects by the name of scene roots. The counter itself hangs under the canvas root and
  // is named "Counter", so it is not counted.
  static int effects() {
    int n = 0;
    for (auto& root : engine::SceneManager::activeScene().roots())
      if (root->name() == "Coins") ++n;
    return n;
  }
  std::string shown() const { return counter->coinTxt->text; }

  Coins* counter = nullptr;
};

TEST_F(CoinsTest, EveryChangeIsStoredAndAnnounced) {
  int announced = 0;
  auto count = MessageManager::funsig<>::bindCallable(this, 0, [&announced] { ++announced; });
  MessageManager::instance().Subscribe(MessageManager::Event::COIN_UPDATE, count);
  for (const char* from : {"dailyReward", "Lottery", "LotteryTripple", "timeGold",
                           "timeGoldTripple", "shopVideo", "IAP", "IAP_sale", "Administrator"})
    Coins::updateCoin(10, from);
  Coins::updateCoin(-40, "unlockMan");
  // The handler writes to a local of this test, so it must be gone before the test returns.
  MessageManager::instance().Unsubscribe(MessageManager::Event::COIN_UPDATE, count);
  // Nine gains of 10 make 90 and the spend of 40 leaves 50; the ten calls give ten messages, the
  // spend included.
  EXPECT_EQ(PrefManager::getCoin(), 50);
  EXPECT_EQ(announced, 10);
}

TEST_F(CoinsTest, AGainCountsUpWithTheSoundTheEffectAndThePulse) {
  PrefManager::setCoin(100);
  makeCounter();
  EXPECT_EQ(shown(), "100");
  const long before = soundsPlayed();
  Coins::updateCoin(300, "timeGold");
  EXPECT_EQ(soundsPlayed(), before + 1);
  EXPECT_EQ(effects(), 1);
  frames(3);  // 0.05 s: the icon grows towards 1.8, the number is on its way
  EXPECT_GT(counter->icon->transform().localScale().x, 1.0f);
  EXPECT_GT(counter->shownCoins(), 100);
  EXPECT_LT(counter->shownCoins(), 400);
  frames(18);  // past 0.3 s
  // 3 + 18 frames are about 0.35 s at 60 frames a second, so the count has ended on 100 + 300.
  EXPECT_EQ(shown(), "400");
  EXPECT_FLOAT_EQ(counter->icon->transform().localScale().x, 1.0f);
}

TEST_F(CoinsTest, ASpendCountsDownWithoutSoundOrEffect) {
  PrefManager::setCoin(4000);
  makeCounter();
  const long before = soundsPlayed();
  Coins::updateCoin(-1500, "unlockMan");
  EXPECT_EQ(soundsPlayed(), before);
  EXPECT_EQ(effects(), 0);
  EXPECT_FLOAT_EQ(counter->icon->transform().localScale().x, 1.0f);
  frames(9);  // 0.15 s
  EXPECT_LT(counter->shownCoins(), 4000);
  EXPECT_GT(counter->shownCoins(), 2500);
  frames(12);
  EXPECT_EQ(shown(), "2500");
}

TEST_F(CoinsTest, TwoGainsCloseTogetherEndOnTheStoredBalance) {
  makeCounter();
  Coins::updateCoin(100, "Lottery");
  frames(6);  // 0.1 s into the first count
  const int midway = counter->shownCoins();
  EXPECT_GT(midway, 0);
  // Arrives while the first count is still running. The end value has to come from the stored 100
  // + 1000, not from the midway number plus the new gain.
  Coins::updateCoin(1000, "LotteryTripple");
  EXPECT_EQ(effects(), 2) << "each gain celebrates";
  frames(30);
  EXPECT_EQ(shown(), "1100");
}

}  // namespace
