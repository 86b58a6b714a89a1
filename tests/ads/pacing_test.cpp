/*
 * Checks how ads are spaced in time, over a wall clock that the tests move by hand. AdsIntervals
 * keeps its dates as text in the key-value store and becomes the shared instance in Initialize,
 * which the tests call before they ask about delays; IntervalsSettings picks the rule that applies
 * and adds cool-downs. The last test takes a manager's interstitial through the same gates. There
 * frames drive the network and the pinned clock drives the pacing, so each has to be advanced
 * separately.
 */
#include <gtest/gtest.h>

#include "ads/ads_intervals.hpp"
#include "ads/intervals_settings.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/ads/ads_fixture.hpp"
#include "tests/core/pinned_clock.hpp"

namespace {

using core_tests::PinnedClock;
using Status = AdUnit::LoadStatus;

constexpr double kStart = core_tests::kMarch9 + 10 * core_tests::kHour;
constexpr double kMinute = 60;

engine::KeyValueStore& store() {
  return engine::KeyValueStore::main();
}

// The clock alone, over a pinned wall clock.
class Pacing : public testing_support::EngineTest {
 protected:
  // Declared before the intervals, so the clock is pinned before they are constructed and outlives
  // them.
  PinnedClock clock{PinnedClock::Seconds(kStart)};
  AdsIntervals intervals;
};

TEST_F(Pacing, AFirstStartStoresTheLaunchAndLaterStartsKeepIt) {
  intervals.Initialize();
  EXPECT_EQ(AdsIntervals::instance(), &intervals);
  EXPECT_EQ(store().getString(AdsIntervals::kFirstLaunchKey), std::to_string(long(kStart)))
      << "seconds since 1970, whatever the device's language";
  EXPECT_EQ(store().getString(AdsIntervals::kNextShowKey), std::to_string(long(kStart)));
  EXPECT_TRUE(intervals.isCanShowAds());

  clock.advance(PinnedClock::Seconds(3 * core_tests::kDay));
  // A second object over the same store stands for a later start of the game. It keeps the stored
  // first launch, three days back, but counts its own running time from zero.
  AdsIntervals second;
  second.Initialize();
  EXPECT_EQ(store().getString(AdsIntervals::kFirstLaunchKey), std::to_string(long(kStart)));
  EXPECT_DOUBLE_EQ(second.secondsAfterFirstLaunch(), 3 * core_tests::kDay);
  EXPECT_DOUBLE_EQ(second.secondsAfterInit(), 0);
  // The order of these checks matters: the key is absent until secondsAfterLastAds() is asked, and
  // that question itself stores the first launch as the last show.
  EXPECT_FALSE(store().hasKey(AdsIntervals::kLastShowKey));
  EXPECT_DOUBLE_EQ(second.secondsAfterLastAds(), 3 * core_tests::kDay)
      << "the last show reads as the first launch";
  EXPECT_EQ(store().getString(AdsIntervals::kLastShowKey), std::to_string(long(kStart)));

  // The second object had taken over as the instance. Disposing of it leaves none and does not
  // bring the first one back, which is initialised again below.
  second.Dispose();
  EXPECT_EQ(AdsIntervals::instance(), nullptr);
  store().deleteAll();
  clock.advance(PinnedClock::Seconds(60));
  intervals.Initialize();
  EXPECT_DOUBLE_EQ(intervals.secondsAfterFirstLaunch(), 0) << "a cleared store is a first launch";
}

TEST_F(Pacing, ACoolDownRunsItsLengthAndARestartClearsIt) {
  intervals.Initialize();
  intervals.OnAdsWatch(60);
  EXPECT_FALSE(intervals.isCanShowAds());
  clock.advance(PinnedClock::Seconds(59));
  EXPECT_FALSE(intervals.isCanShowAds());
  // At exactly 60 s the cool-down is over, so its end belongs to the allowed time.
  clock.advance(PinnedClock::Seconds(1));
  EXPECT_TRUE(intervals.isCanShowAds());

  intervals.OnAdsWatch(600);
  // All 600 s are still to run when the new object starts, but its Initialize opens the gate
  // again.
  AdsIntervals restarted;
  restarted.Initialize();
  EXPECT_TRUE(restarted.isCanShowAds()) << "a cool-down does not outlast a restart";
}

TEST_F(Pacing, BrokenDatesAreMendedOrAllowAds) {
  store().setString(AdsIntervals::kFirstLaunchKey, "26/12/2026 03:00:00");
  intervals.Initialize();
  EXPECT_EQ(store().getString(AdsIntervals::kFirstLaunchKey), std::to_string(long(kStart)))
      << "an unreadable first launch is rewritten with now";

  store().setString(AdsIntervals::kNextShowKey, "tomorrow");
  EXPECT_TRUE(intervals.isCanShowAds()) << "an unreadable cool-down allows ads";
  // An empty date is not the same as a missing one: the key exists, so the first launch does not
  // stand in. The earliest date gives more than 1e10 s, over 300 years, which no delay can hold
  // back.
  store().setString(AdsIntervals::kLastShowKey, "");
  EXPECT_GT(intervals.secondsAfterLastAds(), 1e10) << "reads as the earliest date";

  // The whole text must be one whole number that fits: trailing letters, a fraction, a leading
  // blank and an overflow are refused. A minus sign is accepted and gives a moment before 1970.
  for (const char* bad : {"", "12x", "1.5", " 12", "99999999999999999999999"})
    EXPECT_FALSE(AdsIntervals::ParseDate(bad)) << bad;
  EXPECT_EQ(AdsIntervals::ParseDate("-5")->time_since_epoch(), std::chrono::seconds(-5));
}

TEST_F(Pacing, AClockMovedBackNeitherStretchesACoolDownNorTheStartDelay) {
  intervals.Initialize();
  intervals.OnAdsWatch(60);
  // The stored end of the cool-down now lies a day and 60 s ahead, longer than the cool-down
  // itself. The next question must notice this and restart the 60 s from the new time, which is
  // why it is asked before the clock advances.
  clock.set(PinnedClock::Seconds(kStart - core_tests::kDay));
  EXPECT_FALSE(intervals.isCanShowAds()) << "the cool-down runs again from now";
  clock.advance(PinnedClock::Seconds(60));
  EXPECT_TRUE(intervals.isCanShowAds()) << "not a day and a minute";
  EXPECT_GE(intervals.secondsAfterInit(), 0);
  EXPECT_DOUBLE_EQ(intervals.secondsAfterFirstLaunch(), 0) << "before the first launch: the start";
}

// The rules of a unit over the time since the first launch.
TEST_F(Pacing, TheRuleFollowsTheMinutesSinceTheFirstLaunch) {
  intervals.Initialize();
  IntervalsSettings rules;
  rules.intervals = {1, 0};
  EXPECT_FLOAT_EQ(rules.GetCurrentRule().delayBetweenAds, 1) << "no custom rules";

  rules.intervalsCustom = {{10, {2, 0}}, {30, {3, 0}}};
  IntervalsSettings outOfOrder;
  outOfOrder.intervals = {1, 0};
  // Rules are read in list order up to the first one not yet reached, and the last one reached
  // applies. Here 30 comes first, so at 10 minutes reading stops at once and the default 1 stays;
  // at 30 minutes both are reached and the later entry, 2, wins. A list therefore has to be in
  // rising order.
  outOfOrder.intervalsCustom = {{30, {3, 0}}, {10, {2, 0}}};
  struct Case {
    double minutes;
    float ordered;
    float unordered;
  };
  // The pairs 9.9 and 10, and 29.9 and 30, show that a rule starts exactly at its minute. The week
  // at the end shows that the last rule has no end.
  for (Case c : {Case{0, 1, 1}, Case{9.9, 1, 1}, Case{10, 2, 1}, Case{29.9, 2, 1}, Case{30, 3, 2},
                 Case{60 * 24 * 7, 3, 2}}) {
    clock.set(PinnedClock::Seconds(kStart + c.minutes * kMinute));
    EXPECT_FLOAT_EQ(rules.GetCurrentRule().delayBetweenAds, c.ordered) << c.minutes;
    EXPECT_FLOAT_EQ(outOfOrder.GetCurrentRule().delayBetweenAds, c.unordered) << c.minutes;
  }
}

TEST_F(Pacing, TheStartDelayAndTheCoolDownBothGateAShow) {
  intervals.Initialize();
  IntervalsSettings rules;
  // 60 s between ads and 30 s after the start.
  rules.intervals = {60, 30};
  clock.advance(PinnedClock::Seconds(10));
  EXPECT_FALSE(rules.isAdsAllowed()) << "10 s after start";
  clock.advance(PinnedClock::Seconds(21));
  EXPECT_TRUE(rules.isAdsAllowed()) << "31 s after start";
  rules.AddCooldown();
  EXPECT_FALSE(rules.isAdsAllowed());
  clock.advance(PinnedClock::Seconds(60));
  EXPECT_TRUE(rules.isAdsAllowed());
  EXPECT_EQ(rules.cooldownsAdded(), 1);
}

// A paced unit of the manager, over the house network.
class PacedUnit : public AdsTest {
 protected:
  // Constructed before SetUp runs, so the manager's start is already measured on the pinned clock.
  PinnedClock clock{PinnedClock::Seconds(kStart)};
};

TEST_F(PacedUnit, AnInterstitialWaitsForTheStartDelayAndItsCoolDown) {
  interstitial().intervals.intervals = {60, 30};
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  testing_support::LogCapture log;
  // Loading took frames, but the pinned clock has not moved, so none of the 30 s start delay has
  // passed.
  manager().ShowInterstitial();
  EXPECT_TRUE(log.contains("Can't show (not allowed by delay)"));
  EXPECT_FALSE(network().isCardShown());

  clock.advance(PinnedClock::Seconds(31));
  manager().ShowInterstitial();
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 10));
  ASSERT_TRUE(stepUntil([&] { return network().canClose(); }, 200));
  network().tapClose();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  EXPECT_TRUE(log.contains("#ADS: Add cooldown 60"));

  // The unit has loaded its next ad by now, so the refusal comes from the cool-down and not from a
  // missing ad.
  manager().ShowInterstitial();
  frames(3);
  EXPECT_FALSE(network().isCardShown()) << "in the cool-down";
  clock.advance(PinnedClock::Seconds(60));
  manager().ShowInterstitial();
  EXPECT_TRUE(stepUntil([&] { return network().isCardShown(); }, 10));
}

}  // namespace
