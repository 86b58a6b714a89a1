/*
 * Checks the clock functions of Util against a pinned time and zone offset: whole seconds,
 * fractional seconds and the day number all count in local time.
 */
#include "core/util.hpp"

#include <gtest/gtest.h>

#include "tests/core/pinned_clock.hpp"

namespace {

using core_tests::kDay;
using core_tests::kHour;
using core_tests::kMarch9;
using core_tests::kMarch9Day;
using core_tests::PinnedClock;

// The .75 tells truncation from rounding, which would give 13.
TEST(UtilClock, SecondsAreWholeAndTruncated) {
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 12.75));
  EXPECT_EQ(Util::GetCurrentTime(), static_cast<std::int32_t>(kMarch9) + 12);
  EXPECT_DOUBLE_EQ(Util::GetCurrentTimeInDouble(), kMarch9 + 12.75);
}

TEST(UtilClock, FractionKeepsItsPrecisionNearToday) {
  // Two readings a quarter second apart must not collapse into one, or the chest loses time.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 0.25));
  // From 2^30 upwards a float moves in steps of 128 or more, so a quarter second survives only if
  // the value stays a double throughout.
  double first = Util::GetCurrentTimeInDouble();
  clock.advance(PinnedClock::Seconds(0.25));
  EXPECT_NEAR(Util::GetCurrentTimeInDouble() - first, 0.25, 1e-6);
}

// The offset is in seconds, positive east of UTC, and expectedSeconds equals utcSeconds +
// utcOffset.
struct LocalDayCase {
  const char* what;
  double utcSeconds;
  long utcOffset;
  int expectedDay;
  double expectedSeconds;
};

class UtilLocalClock : public ::testing::TestWithParam<LocalDayCase> {};

// All three functions are held to the same local instant, so a day that rolls over in UTC instead
// of local time fails here.
TEST_P(UtilLocalClock, CountsFromTheLocalOrigin) {
  const LocalDayCase& c = GetParam();
  PinnedClock clock(PinnedClock::Seconds(c.utcSeconds), c.utcOffset);
  EXPECT_EQ(Util::GetCurrentTimeInDays(), c.expectedDay) << c.what;
  EXPECT_EQ(Util::GetCurrentTime(), static_cast<std::int32_t>(c.expectedSeconds)) << c.what;
  EXPECT_DOUBLE_EQ(Util::GetCurrentTimeInDouble(), c.expectedSeconds) << c.what;
}

// The offsets move the day both ways. For UTC+14, 11 h + 14 h = 25 h, which is one day and one
// hour past the start.
INSTANTIATE_TEST_SUITE_P(
    Zones, UtilLocalClock,
    ::testing::Values(
        LocalDayCase{"UTC midnight", kMarch9, 0, kMarch9Day, kMarch9},
        LocalDayCase{"one second before UTC midnight", kMarch9 - 1, 0, kMarch9Day - 1, kMarch9 - 1},
        LocalDayCase{"23:30 UTC is already the next day at UTC+1", kMarch9 - 0.5 * kHour,
                     static_cast<long>(kHour), kMarch9Day, kMarch9 + 0.5 * kHour},
        LocalDayCase{"00:30 UTC is still the day before at UTC-5", kMarch9 + 0.5 * kHour,
                     static_cast<long>(-5 * kHour), kMarch9Day - 1, kMarch9 - 4.5 * kHour},
        LocalDayCase{"UTC+14 a day ahead in the evening", kMarch9 + 11 * kHour,
                     static_cast<long>(14 * kHour), kMarch9Day + 1, kMarch9 + kDay + kHour}));

TEST(UtilClock, ChangingTheZoneMovesTheClock) {
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 22 * kHour));
  std::int32_t before = Util::GetCurrentTime();
  // The pinned instant stays put, so the whole difference comes from the offset: 22:00 becomes
  // 01:00 of the next day.
  clock.zone(static_cast<long>(3 * kHour));
  EXPECT_EQ(Util::GetCurrentTime() - before, static_cast<std::int32_t>(3 * kHour));
  EXPECT_EQ(Util::GetCurrentTimeInDays(), kMarch9Day + 1);
}

}  // namespace
