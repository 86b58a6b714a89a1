/*
 * Checks the saved player record from both sides: values go in through PrefManager and are read
 * raw from the key-value store, and the other way round. That pins key names, defaults and stored
 * forms, since changing one would lose or alter values in records already saved. The tests share
 * one store, which is closed around each of them. Tests whose result depends on the date or time
 * pin the wall clock first. The last test uses a real file, written by one process and read by
 * another.
 */
#include "core/pref_manager.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "core/util.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/core/pinned_clock.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using core_tests::kDay;
using core_tests::kHour;
using core_tests::kMarch9;
using core_tests::kMarch9Day;
using core_tests::PinnedClock;

// The same store PrefManager works on, which is what lets the tests look behind its getters and
// setters.
engine::KeyValueStore& store() {
  return engine::KeyValueStore::main();
}

// Each test starts on a fresh in-memory record.
class PrefManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { store().close(); }
  // Closing here as well lets go of a file the test opened, even when an assertion ended it early.
  void TearDown() override { store().close(); }
};

// One table row: the raw store key, the value read on a fresh record, and the setter and getter
// that must use that key.
struct IntKey {
  std::string key;
  std::int32_t fallback;
  std::function<void(std::int32_t)> set;
  std::function<std::int32_t()> get;
};

// Use it with the clock pinned to March 9: the last key is built from the constant day number,
// while its setter and getter take the day from the clock. On another day they would use a
// different key.
std::vector<IntKey> intKeys() {
  std::string today = std::to_string(kMarch9Day);
  // Calls that take indexes are wrapped in lambdas with fixed numbers, so the rows share one
  // shape. The rows with 10 and 12 show that indexes are written as plain numbers, without
  // padding.
  return {
      {"LevelPassed", 0, PrefManager::setLevelPassed, PrefManager::getLevelPassed},
      {"levelStar_0_5", 0, [](std::int32_t v) { PrefManager::setStar(0, 5, v); },
       [] { return PrefManager::getStar(0, 5); }},
      {"levelStar_0_10", 0, [](std::int32_t v) { PrefManager::setStar(0, 10, v); },
       [] { return PrefManager::getStar(0, 10); }},
      {"levelStar_12_3", 0, [](std::int32_t v) { PrefManager::setStar(12, 3, v); },
       [] { return PrefManager::getStar(12, 3); }},
      {"unlockLevel_2", 0, [](std::int32_t v) { PrefManager::setUnlockLevel(2, v); },
       [] { return PrefManager::getUnlockLevel(2); }},
      {"unlockLevel_10", 0, [](std::int32_t v) { PrefManager::setUnlockLevel(10, v); },
       [] { return PrefManager::getUnlockLevel(10); }},
      {"HintCount", 3, PrefManager::setHintCount, PrefManager::getHintCount},
      {"coin", 0, PrefManager::setCoin, PrefManager::getCoin},
      {"LastDailyRewardClaim", 0, PrefManager::setLastDailyRewardClaim,
       PrefManager::getLastDailyRewardClaim},
      {"DailyRewardClaimCount", 0, PrefManager::setDailyRewardClaimCount,
       PrefManager::getDailyRewardClaimCount},
      {"VideoWatchedCount", 0, PrefManager::setVideoWatchedCount,
       PrefManager::getVideoWatchedCount},
      {"LotteryCount", 0, PrefManager::setLotteryCount, PrefManager::getLotteryCount},
      {"ManPromoteShowCount", 0, PrefManager::setManPromoteShowCount,
       PrefManager::getManPromoteShowCount},
      {"CollectStarShowCount_" + today, 0, PrefManager::setCollectStarShowCount,
       PrefManager::getCollectStarShowCount},
  };
}

TEST_F(PrefManagerTest, IntegerKeysHaveTheirNamesAndDefaults) {
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 10 * kHour));
  for (const IntKey& k : intKeys()) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(k.get(), k.fallback) << "fresh record";
    // 7 goes in through the setter and 11 through the store, so a getter that merely remembered
    // the 7 would fail.
    k.set(7);
    // The fallback -1 differs from the 7, so a value written under another key shows up here.
    EXPECT_EQ(store().getInt(k.key, -1), 7) << "written under its key";
    store().setInt(k.key, 11);
    EXPECT_EQ(k.get(), 11) << "read from its key";
  }
}

struct TextKey {
  std::string key;
  std::string fallback;
  std::function<void(const std::string&)> set;
  std::function<std::string()> get;
};

TEST_F(PrefManagerTest, TextKeysHaveTheirNamesAndDefaults) {
  std::vector<TextKey> keys = {
      {"manStyle", "0", PrefManager::setManStyle, PrefManager::getManStyle},
      {"Localization_lan", "", PrefManager::setLocalization, PrefManager::getLocalizetion},
  };
  for (const TextKey& k : keys) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(k.get(), k.fallback);
    // Both keys get the same free text, so neither setter may check or convert what it is given.
    k.set("ChineseSimplified");
    EXPECT_EQ(store().getString(k.key, "missing"), "ChineseSimplified");
    // Text that looks like a number must still come back as the same text.
    store().setString(k.key, "12");
    EXPECT_EQ(k.get(), "12");
  }
}

struct FlagKey {
  std::string key;
  std::function<void()> set;
  std::function<bool()> is;
  bool onlyOneCounts;  // true when only a stored 1 reads as set
};

TEST_F(PrefManagerTest, FlagsStartClearAndAreSetToOne) {
  std::vector<FlagKey> flags = {
      {"HintUsed", PrefManager::setHintUsed, PrefManager::isHintUsed, false},
      {"HintDesShowed", PrefManager::setHintDesShowed, PrefManager::isHintDesShowed, false},
      {"LotteryUsed", PrefManager::setLotteryUsed, PrefManager::isLotteryUsed, false},
      {"WinHandShowed", PrefManager::setWinHandShowed, PrefManager::isWinHandShowed, false},
      {"PromoteManUnlocked", PrefManager::setPromoteManUnlocked, PrefManager::isPromoteManUnlocked,
       false},
      {"SaleBoughted", PrefManager::setSaleBoughted, PrefManager::isSaleBoughted, true},
  };
  for (const FlagKey& f : flags) {
    SCOPED_TRACE(f.key);
    EXPECT_FALSE(f.is()) << "fresh record";
    // Written raw because the setter stores 1. A flag that tests for "not 0" reads 2 as set; the
    // one that tests for exactly 1 reads it as clear.
    store().setInt(f.key, 2);
    EXPECT_EQ(f.is(), !f.onlyOneCounts) << "a stored 2";
    // Setting must overwrite the 2 with 1, even where the flag already reads as set.
    f.set();
    EXPECT_EQ(store().getInt(f.key, -1), 1);
    EXPECT_TRUE(f.is());
  }
}

TEST_F(PrefManagerTest, SwitchesStartOnAndStoreZeroOrOne) {
  EXPECT_TRUE(PrefManager::isBgMusiceEnable());
  EXPECT_TRUE(PrefManager::isSoundEnable());

  PrefManager::setSoundEnable(false);
  PrefManager::setBgMusiceEnable(false);
  EXPECT_FALSE(PrefManager::isSoundEnable());
  EXPECT_FALSE(PrefManager::isBgMusiceEnable());
  // The fallback -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(store().getInt("SoundEnable", -1), 0);
  EXPECT_EQ(store().getInt("BgMusiceEnable", -1), 0);

  PrefManager::setSoundEnable(true);
  PrefManager::setBgMusiceEnable(true);
  EXPECT_EQ(store().getInt("SoundEnable", -1), 1);
  EXPECT_EQ(store().getInt("BgMusiceEnable", -1), 1);

  // Music is on only for exactly 1, sound for anything but 0.
  store().setInt("SoundEnable", 2);
  store().setInt("BgMusiceEnable", 2);
  EXPECT_TRUE(PrefManager::isSoundEnable());
  EXPECT_FALSE(PrefManager::isBgMusiceEnable());
}

TEST_F(PrefManagerTest, SkinListStartsWithTheDefaultAndGrowsInUnlockOrder) {
  EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
  EXPECT_FALSE(store().hasKey("unlockedMans")) << "reading writes nothing";

  // The first unlock also stores the default that was only implied until now, so the list becomes
  // "0.3" and not "3".
  PrefManager::unlockMan("3");
  PrefManager::unlockMan("7");
  // Neither a repeated id nor the default adds a second entry, and the order stays that of the
  // first unlock.
  PrefManager::unlockMan("3");
  PrefManager::unlockMan("0");
  EXPECT_EQ(store().getString("unlockedMans", ""), "0.3.7");
  EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "3", "7"}));

  // Ids compare as exact text: "30" is not "3".
  PrefManager::unlockMan("30");
  EXPECT_EQ(store().getString("unlockedMans", ""), "0.3.7.30");
}

TEST_F(PrefManagerTest, SkinListKeepsEmptyPieces) {
  // The text is split at each dot, so three dots give four pieces: "0", an empty one, "5" and an
  // empty one after the last dot.
  store().setString("unlockedMans", "0..5.");
  EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "", "5", ""}));
}

TEST_F(PrefManagerTest, PromotionBeginTimeIsWrittenOnce) {
  // The .9 shows that fractions are cut off, not rounded: 100.9 s after midnight is stored as 100.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 100.9));
  EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 0);
  PrefManager::setManPromoteBeginTime();
  // The sum is 1709942500, which still fits a 32-bit signed integer.
  auto first = static_cast<std::int32_t>(kMarch9) + 100;
  EXPECT_EQ(PrefManager::getManPromoteBeginTime(), first);
  EXPECT_EQ(store().getInt("ManPromoteBeginTime", -1), first);

  clock.advance(PinnedClock::Seconds(2 * kDay));
  // Two days later the second call must change nothing, so the promotion keeps counting from its
  // first start.
  PrefManager::setManPromoteBeginTime();
  EXPECT_EQ(PrefManager::getManPromoteBeginTime(), first);
}

TEST_F(PrefManagerTest, CollectStarCountStartsAgainEachLocalDay) {
  // The zone offset is 0 by default, so local and UTC days agree; 20:00 plus the 5 hours below
  // crosses midnight.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 20 * kHour));
  PrefManager::setCollectStarShowCount(5);
  EXPECT_EQ(PrefManager::getCollectStarShowCount(), 5);

  clock.advance(PinnedClock::Seconds(5 * kHour));  // 01:00 the next day
  // No reset takes place: the key for the new day has no value yet, so the default 0 is read.
  EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
  PrefManager::setCollectStarShowCount(1);

  // Yesterday's key is left as it was.
  EXPECT_EQ(store().getInt("CollectStarShowCount_" + std::to_string(kMarch9Day), -1), 5);
  EXPECT_EQ(store().getInt("CollectStarShowCount_" + std::to_string(kMarch9Day + 1), -1), 1);
}

TEST_F(PrefManagerTest, CollectStarDayFollowsTheTimeZone) {
  // 22:00 UTC: flying to UTC+3 makes it tomorrow there.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 22 * kHour));
  PrefManager::setCollectStarShowCount(4);
  // The instant stays the same, but 22:00 plus 3 hours is 01:00 local time on the next day, which
  // selects another key.
  clock.zone(static_cast<long>(3 * kHour));
  EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
  // Back in the first zone the old day's key is selected again, with its 4 intact.
  clock.zone(0);
  EXPECT_EQ(PrefManager::getCollectStarShowCount(), 4);
}

TEST_F(PrefManagerTest, ChestTimeRoundTripsExactly) {
  EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0) << "fresh record";
  // A stored "0" is a valid time and reads the same as a missing key, unlike the damaged texts
  // tested further down.
  store().setString("TimeGoldBeginTime", "0");
  EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0);

  // The odd fraction has no short decimal form, so text with just a few decimals would fail the
  // exact comparison.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 0.1 + 1.0 / 3.0));
  // The clock is frozen, so this is the same value the setter takes on the next line.
  double now = Util::GetCurrentTimeInDouble();
  PrefManager::setTimeGoldBeginTime();
  EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), now);

  std::string text = store().getString("TimeGoldBeginTime", "");
  double parsed = 0.0;
  // from_chars ignores the locale, so this checks that the stored text itself carries the full
  // value, apart from the getter's own parsing.
  std::from_chars(text.data(), text.data() + text.size(), parsed);
  EXPECT_EQ(parsed, now) << text;
}

// A locale whose numbers use a decimal comma, as many players' phones do.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(PrefManagerTest, ChestTimeIgnoresTheProcessLocale) {
  // The new locale takes ownership of the facet, so nothing here deletes it.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Half a second forces a fraction into the text; a whole number would have no decimal separator
  // to get wrong.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 0.5));
  PrefManager::setTimeGoldBeginTime();
  std::string text = store().getString("TimeGoldBeginTime", "");
  double read = PrefManager::getTimeGoldBeginTime();
  // Put back before the checks, so neither their messages nor later tests run with the comma.
  std::locale::global(previous);

  EXPECT_EQ(text.find(','), std::string::npos) << text;
  EXPECT_EQ(read, Util::GetCurrentTimeInDouble());
}

TEST_F(PrefManagerTest, DamagedChestTimeStartsANewPeriodNotAFullChest) {
  // These cover no number at all, a comma or letters after valid digits, empty text, a leading
  // space, values that are not finite, and one too large for a double. "12abc" must not pass as
  // 12.
  for (const char* damaged : {"abc", "1709942400,5", "", "12abc", " 12", "nan", "inf", "1e999"}) {
    SCOPED_TRACE(damaged);
    PinnedClock clock(PinnedClock::Seconds(kMarch9 + 42.25));
    double now = Util::GetCurrentTimeInDouble();
    store().setString("TimeGoldBeginTime", damaged);
    {
      testing_support::LogCapture log;
      // The present replaces the damaged value; 0 would look like a period begun in 1970.
      EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), now);
      // The block ends this capture, so the one after it sees just the lines of the second read.
      EXPECT_EQ(log.lines().size(), 1u) << log.joined();
      EXPECT_TRUE(log.contains("TimeGoldBeginTime")) << log.joined();
    }
    // Repaired: later reads give the same start without another complaint.
    clock.advance(PinnedClock::Seconds(60));
    testing_support::LogCapture log;
    // The clock has moved on 60 s, so a repair that was not stored would give now + 60 here.
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), now);
    EXPECT_TRUE(log.lines().empty()) << log.joined();
  }
}

TEST_F(PrefManagerTest, FreshRecordReadsAllDefaults) {
  // Counting writes also catches a getter that stores its default, which the returned values would
  // not show.
  std::uint64_t writesBefore = store().writeCount();
  EXPECT_EQ(PrefManager::getHintCount(), 3);
  EXPECT_EQ(PrefManager::getCoin(), 0);
  EXPECT_EQ(PrefManager::getManStyle(), "0");
  EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
  EXPECT_TRUE(PrefManager::isBgMusiceEnable());
  EXPECT_TRUE(PrefManager::isSoundEnable());
  EXPECT_EQ(PrefManager::getStar(0, 0), 0);
  EXPECT_EQ(PrefManager::getUnlockLevel(0), 0);
  EXPECT_FALSE(PrefManager::isSaleBoughted());
  EXPECT_EQ(PrefManager::getLocalizetion(), "");
  EXPECT_EQ(store().writeCount(), writesBefore) << "reading the defaults writes nothing";
}

// Writes a record the way one run of the game does, then ends that process.
void writeRecordAndExit(const std::filesystem::path& file) {
  // Exit code 2 tells the parent that the file could not be opened.
  if (!store().open(file)) _exit(2);
  PrefManager::setLevelPassed(13);
  PrefManager::setStar(1, 4, 3);
  PrefManager::setUnlockLevel(1, 5);
  PrefManager::setCoin(250);
  PrefManager::setHintCount(1);
  PrefManager::setSoundEnable(false);
  PrefManager::setManStyle("7");
  PrefManager::unlockMan("7");
  PrefManager::setLocalization("German");
  PrefManager::setSaleBoughted();
  PrefManager::setTimeGoldBeginTime();
  PrefManager::setManPromoteBeginTime();
  PrefManager::setCollectStarShowCount(2);
  // Nothing is closed or flushed first, so the setters must already have handed their values to
  // the file. _exit also skips the exit handlers and stream buffers the child inherited from the
  // test program.
  _exit(0);
}

TEST_F(PrefManagerTest, RecordWrittenByOneProcessIsReadByTheNext) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("splash-core-record-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::path file = dir / "player.db";
  // Pinned before the fork, so the child inherits the same frozen time and the parent can predict
  // the times it stores.
  PinnedClock clock(PinnedClock::Seconds(kMarch9 + 3 * kHour + 0.125));
  double chestStart = Util::GetCurrentTimeInDouble();

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) writeRecordAndExit(file);
  int status = 0;
  // Waiting here means the parent opens the file after the child has ended, so the two do not use
  // it together.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this is checked before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  ASSERT_TRUE(store().open(file));
  EXPECT_EQ(PrefManager::getLevelPassed(), 13);
  EXPECT_EQ(PrefManager::getStar(1, 4), 3);
  EXPECT_EQ(PrefManager::getUnlockLevel(1), 5);
  EXPECT_EQ(PrefManager::getCoin(), 250);
  EXPECT_EQ(PrefManager::getHintCount(), 1);
  EXPECT_FALSE(PrefManager::isSoundEnable());
  // The child did not write this one, so it shows that a default still applies beside stored
  // values.
  EXPECT_TRUE(PrefManager::isBgMusiceEnable());
  EXPECT_EQ(PrefManager::getManStyle(), "7");
  EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "7"}));
  EXPECT_EQ(PrefManager::getLocalizetion(), "German");
  EXPECT_TRUE(PrefManager::isSaleBoughted());
  EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), chestStart);
  EXPECT_EQ(PrefManager::getManPromoteBeginTime(), static_cast<std::int32_t>(kMarch9 + 3 * kHour));
  // Found because the parent's clock is pinned to the day the child wrote under.
  EXPECT_EQ(PrefManager::getCollectStarShowCount(), 2);
  // The store lets go of the file before its directory is removed.
  store().close();
  fs::remove_all(dir);
}

}  // namespace
