/*
 * Follows the number of levels between interstitials as it changes with the player's days of use.
 * onUserEnter compares today with the stored day and moves a stored index on by at most one;
 * getInterstitialLevelInterval uses that index to pick a value from the configured list. The tests
 * move the frozen clock, call start() and read the index, the day or the interval back. Both
 * values live in the key-value store, so start() must come before a read that depends on the new
 * day.
 */
#include <gtest/gtest.h>

#include "economy/remote_config.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace {

using economy_testing::EconomyTest;
using testing_support::LogCapture;

class InterstitialIntervalTest : public EconomyTest {
 protected:
  static int useIndex() { return RemoteConfig::getInterstitialLevelIntervalUseIndex(); }
  static int storedDay() { return RemoteConfig::getInterstitialLevelIntervalDay(); }
  static void start() { RemoteConfig::Instance()->onUserEnter(); }
  static int interval() { return RemoteConfig::Instance()->getInterstitialLevelInterval(); }
};

TEST_F(InterstitialIntervalTest, StoredKeysAndTheirDefaults) {
  EXPECT_EQ(storedDay(), 0);
  // -1 means that no day of use has been counted, so the first start brings the index to 0.
  EXPECT_EQ(useIndex(), -1);
  RemoteConfig::setInterstitialLevelIntervalDay(20001);
  RemoteConfig::setInterstitialLevelIntervalUseIndex(4);
  auto& store = engine::KeyValueStore::main();
  // The keys are spelled out because values already stored are found under these exact names.
  EXPECT_EQ(store.getInt("InterstitialLevelInterval_day"), 20001);
  EXPECT_EQ(store.getInt("InterstitialLevelInterval_useIndex"), 4);
}

TEST_F(InterstitialIntervalTest, TheFirstStartOfAFreshInstallIsDayOne) {
  start();
  EXPECT_EQ(useIndex(), 0);
  EXPECT_EQ(storedDay(), 20000);
  EXPECT_EQ(interval(), 5);
}

TEST_F(InterstitialIntervalTest, ManyStartsOnOneDayCountAsOneDay) {
  start();
  start();
  start();
  EXPECT_EQ(useIndex(), 0);
  setDay(20001);
  start();
  EXPECT_EQ(useIndex(), 1);
  start();
  EXPECT_EQ(useIndex(), 1);
  EXPECT_EQ(storedDay(), 20001);
}

TEST_F(InterstitialIntervalTest, DaysAwayCountAsOneDayOfUse) {
  start();
  setDay(20030);
  start();
  // Thirty days passed but the game was started on one of them, so the index goes from 0 to 1 and
  // not to 30.
  EXPECT_EQ(useIndex(), 1);
  EXPECT_EQ(interval(), 5);
}

TEST_F(InterstitialIntervalTest, AClockSetBackCountsNoNewDay) {
  start();
  setDay(20005);
  start();
  setDay(20002);
  start();
  // Day 20000 gives index 0 and day 20005 gives 1. Going back to 20002 leaves the index alone, but
  // the stored day follows the clock back.
  EXPECT_EQ(useIndex(), 1);
  EXPECT_EQ(storedDay(), 20002);
}

TEST_F(InterstitialIntervalTest, EachDayOfUseTakesItsIntervalAndTheLastOneStays) {
  // The built-in list has seven values, so the eighth to tenth days stay on its last one, 3.
  const int expected[] = {5, 5, 4, 3, 3, 3, 3, 3, 3, 3};
  for (int day = 0; day < 10; ++day) {
    setDay(20000 + day);
    start();
    EXPECT_EQ(interval(), expected[day]) << "day of use " << day + 1;
  }
}

TEST_F(InterstitialIntervalTest, BeforeAnyStartTheFirstDayApplies) {
  LogCapture log;
  // The stored index is still -1 here and is read as 0, as the logged line shows.
  EXPECT_EQ(interval(), 5);
  EXPECT_TRUE(log.contains("interstitial_level_interval_new:0 value:5")) << log.joined();
}

TEST_F(InterstitialIntervalTest, ADamagedIndexReadsAsTheNearestDay) {
  // Reading brings the index into the list's range: -40 is taken as the first entry, 5, and the
  // largest integer as the last, 3. The stored day is still 0, so the start below counts as a new
  // day and would add one to that largest integer.
  RemoteConfig::setInterstitialLevelIntervalUseIndex(-40);
  EXPECT_EQ(interval(), 5);
  RemoteConfig::setInterstitialLevelIntervalUseIndex(2147483647);
  EXPECT_EQ(interval(), 3);
  start();  // must not wrap past the largest index
  EXPECT_EQ(useIndex(), 2147483647);
}

TEST_F(InterstitialIntervalTest, EachReadWritesTheIndexAndValue) {
  setDay(20000);
  start();
  setDay(20002);
  start();
  setDay(20003);
  start();
  // Created after the three starts, so the single line expected below belongs to the one read.
  // Those starts gave index 0, 1 and 2, and the third entry is 4.
  LogCapture log;
  EXPECT_EQ(interval(), 4);
  ASSERT_EQ(log.lines().size(), 1u) << log.joined();
  EXPECT_EQ(log.lines()[0], "error [RemoteConfig] interstitial_level_interval_new:2 value:4");
}

TEST_F(InterstitialIntervalTest, IntervalsFromTheFileFollowTheSameRules) {
  // Written before the first call to Instance(), so that the configuration is built with this
  // file. With two entries, the third day of use stays on 2.
  writeRemoteConfig(R"({"interstitial_level_interval_new": [8, 2]})");
  start();
  EXPECT_EQ(interval(), 8);
  setDay(20001);
  start();
  EXPECT_EQ(interval(), 2);
  setDay(20002);
  start();
  EXPECT_EQ(interval(), 2);
}

TEST_F(InterstitialIntervalTest, AListEmptiedDuringTheRunGoesBackToTheBuiltInOne) {
  start();
  RemoteConfig::Instance()->interstitial_level_interval_new.clear();
  EXPECT_EQ(interval(), 5);
  // The read puts the built-in values back into the list itself; it does not merely return a
  // default for that one call.
  EXPECT_EQ(RemoteConfig::Instance()->interstitial_level_interval_new,
            (std::vector<std::int32_t>{5, 5, 4, 3, 3, 3, 3}));
}

}  // namespace
