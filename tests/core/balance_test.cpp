/*
 * Checks that a change to the coin or hint balance is stored, held between the lowest and highest
 * 32-bit values, and announced. The fixture subscribes two counting handlers to the message hub
 * for the length of a test. The test writes a starting balance through PrefManager, applies an
 * amount through Coins or Hint, then reads back the stored balance and the counts.
 */
#include "core/balance.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "core/hint.hpp"
#include "core/pref_manager.hpp"
#include "economy/coins.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Announcements {
  int coins = 0;
  int hints = 0;
  void onCoins() { ++coins; }
  void onHints() { ++hints; }
};

class BalanceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub().Subscribe(MessageManager::Event::COIN_UPDATE, coinHandler());
    hub().Subscribe(MessageManager::Event::HINT_UPDATE, hintHandler());
  }
  void TearDown() override {
    // The handlers point into this fixture while the hub is a shared instance, so they come off
    // before the fixture is destroyed.
    hub().Unsubscribe(MessageManager::Event::COIN_UPDATE, coinHandler());
    hub().Unsubscribe(MessageManager::Event::HINT_UPDATE, hintHandler());
    EngineTest::TearDown();
  }
  static MessageManager& hub() { return MessageManager::instance(); }
  MessageManager::funsig<> coinHandler() {
    return MessageManager::funsig<>::bind(&heard, &Announcements::onCoins);
  }
  MessageManager::funsig<> hintHandler() {
    return MessageManager::funsig<>::bind(&heard, &Announcements::onHints);
  }

  Announcements heard;
};

struct Case {
  std::int32_t before;
  std::int32_t amount;
  std::int32_t after;
};

// Coins and hints share the rule: the sum is held to the stored range, never wrapped.
TEST_F(BalanceTest, CoinsAndHintsAddWithinTheStoredRangeAndAnnounceIt) {
  // One below the top plus 5 stops at kMax; adding 0 changes nothing but still counts as one
  // announcement.
  const Case cases[] = {{10, 5, 15},        {10, -15, -5},        {kMax - 1, 5, kMax},
                        {kMax, kMax, kMax}, {kMin + 1, -5, kMin}, {0, 0, 0}};
  int announced = 0;
  for (const Case& c : cases) {
    // The setters announce nothing: the counts rise by one per case, from the update calls.
    PrefManager::setCoin(c.before);
    Coins::updateCoin(c.amount, "test");
    EXPECT_EQ(PrefManager::getCoin(), c.after) << c.before << " + " << c.amount;

    PrefManager::setHintCount(c.before);
    Hint::updateHint(c.amount, "test");
    EXPECT_EQ(PrefManager::getHintCount(), c.after) << c.before << " + " << c.amount;
    ++announced;
    EXPECT_EQ(heard.coins, announced);
    EXPECT_EQ(heard.hints, announced);
  }
}

}  // namespace
