/*
 * Tests how RemoteConfig lays the values of remote.data over its built-in ones. Most cases write
 * the file, call RemoteConfig::Instance(), copy the record into a Tunables and compare it with
 * kDefaults changed in the expected fields. The file has to come first, because the record is
 * built on the first call and then kept. A LogCapture opened before that call shows whether a
 * usable file stays silent and whether problems are gathered into one line. Two parameterized
 * suites cover files that are unusable as a whole and single unusable values.
 */
#include "economy/remote_config.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/path_helper.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace {

using economy_testing::EconomyTest;
using testing_support::LogCapture;

// Every tunable at once, so a test can compare whole records.
struct Tunables {
  float interstitial_pause_interval;
  int interstitial_level_interval;
  int interstitial_level_show;
  int banner_level_show;
  float interstitial_time_interval;
  int hint_free_level;
  int hint_hand_level_max;
  std::string promote_man_id;
  std::vector<int> promote_man_level;
  int fiveStarRateLevel;
  int collectStarShowCount;
  int freePrize_status;
  int timeGold_total;
  int timeGold_count;
  std::vector<int> interstitial_level_interval_new;
  // Compares member by member, so a new field joins the comparison without more code. It still has
  // to be added to read() and kDefaults at the matching position.
  bool operator==(const Tunables&) const = default;
};

// gtest finds this function by argument-dependent lookup and uses it in failure messages. The two
// lists print as [...], so a difference in them alone does not show in the printed text.
void PrintTo(const Tunables& t, std::ostream* os) {
  *os << "{" << t.interstitial_pause_interval << ", " << t.interstitial_level_interval << ", "
      << t.interstitial_level_show << ", " << t.banner_level_show << ", "
      << t.interstitial_time_interval << ", " << t.hint_free_level << ", " << t.hint_hand_level_max
      << ", \"" << t.promote_man_id << "\", [...], " << t.fiveStarRateLevel << ", "
      << t.collectStarShowCount << ", " << t.freePrize_status << ", " << t.timeGold_total << ", "
      << t.timeGold_count << ", [...]}";
}

// Fills the fields by position, so the order must follow the declaration order in Tunables; two
// swapped ints would still compile. The lists are copied through iterators.
Tunables read(const RemoteConfig& c) {
  return {c.interstitial_pause_interval,
          c.interstitial_level_interval,
          c.interstitial_level_show,
          c.banner_level_show,
          c.interstitial_time_interval,
          c.hint_free_level,
          c.hint_hand_level_max,
          c.promote_man_id,
          {c.promote_man_level.begin(), c.promote_man_level.end()},
          c.fiveStarRateLevel,
          c.collectStarShowCount,
          c.freePrize_status,
          c.timeGold_total,
          c.timeGold_count,
          {c.interstitial_level_interval_new.begin(), c.interstitial_level_interval_new.end()}};
}

// The values expected when no file applies, in the field order of Tunables. Tests copy this record
// and change just the fields their file should override.
const Tunables kDefaults = {
    60.0f, 3, 10, 5, 120.0f, 10, 15, "18", {12, 25, 45}, 6, 5, 1, 24000, 12, {5, 5, 4, 3, 3, 3, 3}};

// Counts tagged lines, not problems: a line that lists three problems still counts once, which the
// one-line tests rely on.
int remoteConfigLines(const LogCapture& log) {
  int n = 0;
  for (const auto& line : log.lines())
    if (line.find("[RemoteConfig]") != std::string::npos) ++n;
  return n;
}

using RemoteConfigTest = EconomyTest;

TEST_F(RemoteConfigTest, CacheFilesLiveUnderTheDataDirectory) {
  EXPECT_EQ(PathHelper::CACHE_ROOT_DIRECTORY(), dataDir_);
  EXPECT_EQ(PathHelper::CACHE_DATA_DIRECTORY(), dataDir_ / "data");
  EXPECT_EQ(PathHelper::CACHE_REMOTE_CONFIG_FILE(), dataDir_ / "data" / "remote.data");
  EXPECT_EQ(PathHelper::CACHE_SALE_REMOTE_CONFIG_FILE(), dataDir_ / "data" / "sale_remote.data");
}

TEST_F(RemoteConfigTest, WithoutAFileTheBuiltInValuesApplySilently) {
  // Opened before the first Instance() call, because building the record is what would log a
  // complaint.
  LogCapture log;
  EXPECT_EQ(read(*RemoteConfig::Instance()), kDefaults);
  EXPECT_EQ(remoteConfigLines(log), 0) << log.joined();
}

TEST_F(RemoteConfigTest, ACompleteFileOverridesEveryTunable) {
  writeRemoteConfig(R"({
    "interstitial_pause_interval": 30.5, "interstitial_level_interval": 4,
    "interstitial_level_show": 7, "banner_level_show": 2, "interstitial_time_interval": 90,
    "hint_free_level": 3, "hint_hand_level_max": 20, "promote_man_id": "7",
    "promote_man_level": [4, 9], "fiveStarRateLevel": 8, "collectStarShowCount": 2,
    "freePrize_status": 0, "timeGold_total": 12000, "timeGold_count": 6,
    "interstitial_level_interval_new": [6, 4, 2]})");
  LogCapture log;
  // The file gives interstitial_time_interval as the whole number 90, and it arrives as 90.0f: a
  // field in seconds needs no decimal point.
  Tunables expected = {30.5f, 4, 7, 2, 90.0f, 3, 20, "7", {4, 9}, 8, 2, 0, 12000, 6, {6, 4, 2}};
  EXPECT_EQ(read(*RemoteConfig::Instance()), expected);
  EXPECT_EQ(remoteConfigLines(log), 0) << log.joined();
}

TEST_F(RemoteConfigTest, APartialFileChangesOnlyTheKeysItHolds) {
  writeRemoteConfig(R"({"interstitial_level_show":10,"promote_man_id":"21",)"
                    R"("promote_man_level":[3],"timeGold_count":24})");
  // The file also holds interstitial_level_show, but with 10, which equals the built-in value, so
  // just the other three keys need a change here.
  Tunables expected = kDefaults;
  expected.promote_man_id = "21";
  expected.promote_man_level = {3};
  expected.timeGold_count = 24;
  EXPECT_EQ(read(*RemoteConfig::Instance()), expected);
}

TEST_F(RemoteConfigTest, TheRecordIsBuiltOnceForTheRun) {
  writeRemoteConfig(R"({"hint_free_level": 4})");
  RemoteConfig* first = RemoteConfig::Instance();
  // Written after the record exists, so it has no effect: the pointer stays the same and
  // hint_free_level remains 4 instead of 8.
  writeRemoteConfig(R"({"hint_free_level": 8})");
  EXPECT_EQ(RemoteConfig::Instance(), first);
  EXPECT_EQ(RemoteConfig::Instance()->hint_free_level, 4);
}

TEST_F(RemoteConfigTest, AByteOrderMarkDoesNotSpoilTheFile) {
  // EF BB BF is the UTF-8 byte order mark. The last hex escape ends at the brace, which is no hex
  // digit, so the literal need not be split there.
  writeRemoteConfig("\xEF\xBB\xBF{\"hint_free_level\": 4}");
  EXPECT_EQ(RemoteConfig::Instance()->hint_free_level, 4);
}

// A whole file the game cannot read: every built-in value applies, one line says why.
struct UnusableFile {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters, digits or underscores.
  const char* name;
  const char* text;
  // A piece of the expected log line, searched for as a substring.
  const char* problem;
};

class RemoteConfigUnusableFileTest : public EconomyTest,
                                     public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(RemoteConfigUnusableFileTest, FallsBackToTheBuiltInValuesWithOneLine) {
  writeRemoteConfig(GetParam().text);
  LogCapture log;
  EXPECT_EQ(read(*RemoteConfig::Instance()), kDefaults);
  ASSERT_EQ(remoteConfigLines(log), 1) << log.joined();
  EXPECT_TRUE(log.contains("remote.data")) << log.joined();
  EXPECT_TRUE(log.contains(GetParam().problem)) << log.joined();
}

// A file of nothing but white space is reported as empty, just like one with no bytes. AnArray and
// AText are valid JSON without an object at the top, so they get another message than the two
// texts that do not parse.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigUnusableFileTest,
    ::testing::Values(UnusableFile{"Empty", "", "empty"}, UnusableFile{"Blank", " \r\n\t", "empty"},
                      UnusableFile{"NotJson", "interstitial_level_show=3", "not JSON"},
                      UnusableFile{"Truncated", R"({"hint_free_level": 4)", "not JSON"},
                      UnusableFile{"AnArray", "[1, 2, 3]", "no JSON object"},
                      UnusableFile{"AText", R"("hello")", "no JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, AFileThatCannotBeReadCountsAsNoFile) {
  // A directory at the path of the file gives something that exists but cannot be read as a file.
  // The built-in values apply as they do with no file, but here the log mentions it.
  std::filesystem::create_directories(dataDir_ / "data" / "remote.data");
  LogCapture log;
  EXPECT_EQ(read(*RemoteConfig::Instance()), kDefaults);
  EXPECT_TRUE(log.contains("remote.data is not a file")) << log.joined();
}

// One unusable value inside an otherwise good file: that key keeps its built-in value, the
// good key next to it is taken, and one line names the file and the key.
struct UnusableValue {
  const char* name;
  // Serves twice: as the key written to the file and as the name looked for in the log line.
  const char* key;
  // Raw JSON pasted in after the colon, so a text value has to bring its own quotes.
  const char* json;
};

class RemoteConfigUnusableValueTest : public EconomyTest,
                                      public ::testing::WithParamInterface<UnusableValue> {};

TEST_P(RemoteConfigUnusableValueTest, KeepsTheBuiltInValueAndSaysSo) {
  const auto& p = GetParam();
  // A good key beside the bad one, to show the rest of the file is still taken.
  bool badIsFreeLevel = std::string(p.key) == "hint_free_level";
  // The good key must differ from the bad one, or the object would hold the same key twice. A bad
  // banner_level_show gives {"banner_level_show": 4294967296, "hint_free_level": 2}; a bad
  // hint_free_level is paired with hint_hand_level_max instead.
  std::string goodKey = badIsFreeLevel ? "hint_hand_level_max" : "hint_free_level";
  writeRemoteConfig(std::string("{\"") + p.key + "\": " + p.json + ", \"" + goodKey + "\": 2}");
  LogCapture log;
  // The conditional below yields a reference to one of two fields of this copy, so the 2 is stored
  // in the good key's field and the bad key's field keeps its default.
  Tunables expected = kDefaults;
  (badIsFreeLevel ? expected.hint_hand_level_max : expected.hint_free_level) = 2;
  EXPECT_EQ(read(*RemoteConfig::Instance()), expected);
  ASSERT_EQ(remoteConfigLines(log), 1) << log.joined();
  EXPECT_TRUE(log.contains("remote.data")) << log.joined();
  EXPECT_TRUE(log.contains(std::string("kept the built-in value of ") + p.key)) << log.joined();
}

// 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, so the range matters
// before narrowing. The two high chest counts fail on whole-number division: 86400 / 8641 = 9 and
// 9 / 10 = 0, and 86400 / 86400 = 1 and 1 / 10 = 0. A count of 8640 gives 10 / 10 = 1 and is
// accepted in the next test.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigUnusableValueTest,
    ::testing::Values(
        // Wrong kinds.
        UnusableValue{"CountAsText", "interstitial_level_show", R"("10")"},
        UnusableValue{"CountWithFraction", "hint_free_level", "2.5"},
        UnusableValue{"CountAsBool", "collectStarShowCount", "true"},
        UnusableValue{"CountBeyond32Bits", "banner_level_show", "4294967296"},
        UnusableValue{"SecondsAsText", "interstitial_pause_interval", R"("60")"},
        UnusableValue{"IdAsNumber", "promote_man_id", "18"},
        UnusableValue{"LevelsAsNumber", "promote_man_level", "12"},
        UnusableValue{"LevelsWithText", "promote_man_level", R"([12, "25"])"},
        UnusableValue{"IntervalsAsObject", "interstitial_level_interval_new", R"({"a": 1})"},
        UnusableValue{"SwitchAsNull", "freePrize_status", "null"},
        // Values the game cannot use.
        UnusableValue{"NegativeLevelShow", "interstitial_level_show", "-1"},
        UnusableValue{"NegativeHintLevel", "hint_free_level", "-3"},
        UnusableValue{"NegativeHandLevel", "hint_hand_level_max", "-1"},
        UnusableValue{"NegativeCollectCount", "collectStarShowCount", "-2"},
        UnusableValue{"NegativeBannerLevel", "banner_level_show", "-5"},
        UnusableValue{"NegativeRateLevel", "fiveStarRateLevel", "-6"},
        UnusableValue{"NegativeLevelInterval", "interstitial_level_interval", "-3"},
        UnusableValue{"NegativePause", "interstitial_pause_interval", "-60"},
        UnusableValue{"NegativeTimeInterval", "interstitial_time_interval", "-0.5"},
        UnusableValue{"NoChestCoins", "timeGold_total", "0"},
        UnusableValue{"NegativeChestCoins", "timeGold_total", "-24000"},
        UnusableValue{"NoChestFillings", "timeGold_count", "0"},
        UnusableValue{"NegativeChestFillings", "timeGold_count", "-12"},
        UnusableValue{"ChestStepBelowOneCycle", "timeGold_count", "8641"},
        UnusableValue{"ChestFillingsEverySecond", "timeGold_count", "86400"},
        UnusableValue{"EmptyIntervals", "interstitial_level_interval_new", "[]"},
        UnusableValue{"NegativeInterval", "interstitial_level_interval_new", "[5, -1, 3]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, TheChestTakesUpToOneFillingPerTenSeconds) {
  // Both values sit on their limits: 8641 fillings and a total of 0 coins are refused in the suite
  // above.
  writeRemoteConfig(R"({"timeGold_count": 8640, "timeGold_total": 1})");
  EXPECT_EQ(RemoteConfig::Instance()->timeGold_count, 8640);
  EXPECT_EQ(RemoteConfig::Instance()->timeGold_total, 1);
  // The chest's cycles per filling stay a divisor of at least 1.
  EXPECT_GE((86400 / RemoteConfig::Instance()->timeGold_count) / 10, 1);
}

TEST_F(RemoteConfigTest, WholeNumbersWrittenWithAPointAreTaken) {
  // 6.0 and 4.0 have no fraction, so they pass as whole numbers both alone and inside a list,
  // whereas 2.5 is refused for a count.
  writeRemoteConfig(R"({"timeGold_count": 6.0, "promote_man_level": [4.0, 9]})");
  EXPECT_EQ(RemoteConfig::Instance()->timeGold_count, 6);
  EXPECT_EQ(RemoteConfig::Instance()->promote_man_level, (std::vector<std::int32_t>{4, 9}));
}

TEST_F(RemoteConfigTest, SeveralProblemsMakeOneLine) {
  // One usable value stands beside two unusable ones and a key that matches no tunable. Since
  // hint_free_levle is unknown, hint_free_level keeps its built-in 10 and not 4, and all three
  // complaints must share one log line.
  writeRemoteConfig(R"({"timeGold_count": 0, "promote_man_id": 18, "hint_free_levle": 4,)"
                    R"( "hint_hand_level_max": 9})");
  LogCapture log;
  Tunables expected = kDefaults;
  expected.hint_hand_level_max = 9;
  EXPECT_EQ(read(*RemoteConfig::Instance()), expected);
  ASSERT_EQ(remoteConfigLines(log), 1) << log.joined();
  EXPECT_TRUE(log.contains("promote_man_id (not a text)")) << log.joined();
  EXPECT_TRUE(log.contains("timeGold_count (0 is below 1)")) << log.joined();
  EXPECT_TRUE(log.contains("ignored unknown keys \"hint_free_levle\"")) << log.joined();
}

TEST_F(RemoteConfigTest, ZeroIsAUsableCountAndAnyValueAUsableSwitch) {
  // The two lists follow different rules: an empty promote_man_level is taken, while an empty
  // interstitial_level_interval_new is refused. freePrize_status takes 2 without complaint, so it
  // is not limited to 0 and 1.
  writeRemoteConfig(R"({"interstitial_level_show": 0, "collectStarShowCount": 0,)"
                    R"( "freePrize_status": 2, "promote_man_level": []})");
  LogCapture log;
  auto* c = RemoteConfig::Instance();
  EXPECT_EQ(c->interstitial_level_show, 0);
  EXPECT_EQ(c->collectStarShowCount, 0);
  EXPECT_EQ(c->freePrize_status, 2);
  EXPECT_TRUE(c->promote_man_level.empty()) << "no skin offer at all is a valid choice";
  EXPECT_EQ(remoteConfigLines(log), 0) << log.joined();
}

}  // namespace
