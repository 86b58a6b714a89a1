/*
 * Checks how log messages are filtered on their way to stderr and to a capturing sink, and how the
 * wall clock can be frozen, shifted and pinned. Both keep settings for the whole process, so each
 * test or its fixture puts back what it changed.
 */
#include <gtest/gtest.h>

#include "engine/system/clock.hpp"
#include "engine/system/log.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

TEST(Log, ACategorySwitchedOffWritesNothingAtAnyLevel) {
  testing_support::LogCapture log;
  // The switch works on the category and not on the level, so even an error is dropped, and the
  // sink does not receive it either.
  Log::setEnabled("Spinner", false);
  Log::info("Spinner", "###Spinner: hidden info");
  Log::error("Spinner", "###Spinner: hidden error");
  Log::info("Other", "shown");
  EXPECT_FALSE(Log::enabled("Spinner"));
  EXPECT_TRUE(Log::enabled("Other"));
  Log::setEnabled("Spinner", true);
  Log::warning("Spinner", "###Spinner: back");

  std::vector<std::string> expected{"info [Other] shown", "warning [Spinner] ###Spinner: back"};
  EXPECT_EQ(log.lines(), expected) << "the message is written as given, prefix and all";
}

TEST(Log, QuietStillFeedsTheSink) {
  testing_support::LogCapture log;
  Log::setQuiet(true);
  Log::error("Any", "kept");
  Log::setQuiet(false);
  EXPECT_TRUE(log.contains("error [Any] kept"));
}

TEST(Log, StderrShowsWarningsAndErrorsUnlessVerbose) {
  // Serves twice: it is restored at the end, and it is compared with the expected default. That
  // comparison relies on no earlier test leaving another level behind.
  LogLevel before = Log::shownLevel();
  struct Case {
    LogLevel shown;
    std::string expected;
  };
  for (const Case& c : {Case{LogLevel::Warning, "[warning] w\n[error] e\n"},
                        Case{LogLevel::Info, "[info] i\n[warning] w\n[error] e\n"},
                        Case{LogLevel::Error, "[error] e\n"}}) {
    testing_support::LogCapture sink;
    Log::setShownLevel(c.shown);
    ::testing::internal::CaptureStderr();
    Log::info("Any", "i");
    Log::warning("Any", "w");
    Log::error("Any", "e");
    // Fetching the text also ends the capture, which must happen before the next round starts a
    // new one. With Warning shown, two of the three messages reach stderr while the sink gets all
    // three.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    EXPECT_EQ(sink.lines().size(), 3u) << "the sink hears every level";
  }
  Log::setShownLevel(before);
  EXPECT_EQ(LogLevel::Warning, before) << "warnings are the default";
}

class WallClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Both resets are needed: the offset from UTC is set apart from the clock.
    WallClock::useRealClock();
    WallClock::setUtcOffsetOverride(std::nullopt);
  }
};

TEST_F(WallClockTest, AFrozenClockMovesOnlyWhenAdvanced) {
  using namespace std::chrono;
  WallClock::TimePoint start{seconds(1'600'000'000)};
  WallClock::setNow(start);
  EXPECT_EQ(WallClock::now(), start);
  // 25 hours are 90000 seconds, so the frozen clock must read exactly 1600090000 seconds; no real
  // time may leak in.
  WallClock::advance(hours(25));
  EXPECT_EQ(WallClock::now(), start + hours(25));
}

TEST_F(WallClockTest, AnAdvancedRealClockKeepsItsOffset) {
  using namespace std::chrono;
  WallClock::useRealClock();
  WallClock::advance(hours(48));
  auto ahead = WallClock::now() - system_clock::now();
  // The two clocks are read one after the other, so the difference is not exactly 48 hours; an
  // hour on each side allows for that.
  EXPECT_GT(ahead, hours(47));
  EXPECT_LT(ahead, hours(49));
  // Going back to the real clock also drops the 48 hours added by advance.
  WallClock::useRealClock();
  EXPECT_LT(WallClock::now() - system_clock::now(), hours(1));
}

TEST_F(WallClockTest, TheUtcOffsetCanBePinned) {
  WallClock::setUtcOffsetOverride(3 * 3600);
  EXPECT_EQ(WallClock::utcOffsetSeconds(), 3 * 3600);
  // Minus nine and a half hours, or -34200 seconds: a negative offset that is not a whole number
  // of hours must come back unrounded.
  WallClock::setUtcOffsetOverride(-9 * 3600 - 1800);
  EXPECT_EQ(WallClock::utcOffsetSeconds(), -9 * 3600 - 1800);
}

}  // namespace
