/*
 * Checks the two steps that read the section list: splitLines cuts the text into non-empty lines,
 * and parseLine turns one JSON line into a section. A line that cannot be used gives an empty
 * result and one log entry with its number, so a caller can go on with the next. Both steps are
 * tested apart, mostly from tables of cases.
 */
#include "core/section_config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.hpp"

namespace {

using Lines = std::vector<std::string_view>;

// The views point into string literals, which outlive the tests.
struct SplitCase {
  const char* what;
  std::string_view text;
  Lines expected;
};

class SectionConfigSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SectionConfigSplit, YieldsOneLinePerNonEmptyPiece) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SectionConfig::splitLines(c.text), c.expected) << c.what;
}

// LF, CR and CR/LF all end a line, and empty pieces are dropped, so a CR/LF pair adds no blank
// line. Spaces are kept: a line of two blanks still counts as content.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SectionConfigSplit,
    ::testing::Values(SplitCase{"LF", "a\nb", {"a", "b"}},
                      SplitCase{"CR/LF with a trailing one", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"lone CR", "a\rb\r", {"a", "b"}},
                      SplitCase{
                          "blank lines around and between", "\n\r\na\n\n\r\n\rb\n\n\n", {"a", "b"}},
                      SplitCase{"no line end", "only", {"only"}}, SplitCase{"empty", "", {}},
                      SplitCase{"line ends only", "\r\n\r\n\n", {}},
                      SplitCase{"blanks are content", "  \n", {"  "}}));

TEST(SectionConfigParse, ReadsTheThreeFields) {
  auto section = SectionConfig::parseLine(
      R"({"unlockStarCount":18,"name":"sea saw","sceneName":[3,1,12],"totalStars":99,"starGeted":5})",
      1);
  ASSERT_TRUE(section);
  EXPECT_EQ(section->unlockStarCount, 18);
  EXPECT_EQ(section->name, "sea saw");
  EXPECT_EQ(section->sceneName, (std::vector<std::int32_t>{3, 1, 12}));
  // Computed later from the record, whatever the line says.
  EXPECT_EQ(section->totalStars, 0);
  EXPECT_EQ(section->starGeted, 0);
}

TEST(SectionConfigParse, IgnoresKeysItDoesNotKnowAndSurroundingBlanks) {
  auto section = SectionConfig::parseLine(
      R"(  {"note":"x", "sceneName":[1], "name":"fall", "unlockStarCount":0}  )", 1);
  ASSERT_TRUE(section);
  EXPECT_EQ(section->name, "fall");
  EXPECT_EQ(section->sceneName, std::vector<std::int32_t>{1});
}

class SectionConfigMalformed : public ::testing::TestWithParam<const char*> {};

// The 3 is passed in just for the message, and the log must name it so that the bad line can be
// found.
TEST_P(SectionConfigMalformed, IsSkippedWithOneLogLine) {
  testing_support::LogCapture log;
  EXPECT_FALSE(SectionConfig::parseLine(GetParam(), 3));
  ASSERT_EQ(log.lines().size(), 1u) << log.joined();
  EXPECT_TRUE(log.contains("LevelConfig/sectionConfig line 3")) << log.joined();
}

// The cases cover text that is no JSON object, a cut-off object, trailing text, each required
// field missing, and wrong types. The numbers must be whole and fit 32 bits: 3000000000 is above
// 2147483647, and -2147483649 is one below the least value.
INSTANTIATE_TEST_SUITE_P(
    Lines, SectionConfigMalformed,
    ::testing::Values("not json", "[1,2,3]", R"("fall")", R"({"unlockStarCount":0,"name":"fall")",
                      R"({"unlockStarCount":0,"name":"fall","sceneName":[1]} trailing)",
                      R"({"name":"fall","sceneName":[1]})",
                      R"({"unlockStarCount":0,"sceneName":[1]})",
                      R"({"unlockStarCount":0,"name":"fall"})",
                      R"({"unlockStarCount":"5","name":"fall","sceneName":[1]})",
                      R"({"unlockStarCount":1.5,"name":"fall","sceneName":[1]})",
                      R"({"unlockStarCount":3000000000,"name":"fall","sceneName":[1]})",
                      R"({"unlockStarCount":0,"name":7,"sceneName":[1]})",
                      R"({"unlockStarCount":0,"name":"fall","sceneName":1})",
                      R"({"unlockStarCount":0,"name":"fall","sceneName":[1,"2"]})",
                      R"({"unlockStarCount":0,"name":"fall","sceneName":[1,-2147483649]})"));

TEST(SectionConfigParse, LogShowsAnExcerptOfTheLineNotAllOfIt) {
  testing_support::LogCapture log;
  // The control character must come out as the four visible characters \x01, and a line of 501
  // characters must leave an entry under 200.
  std::string line = "\x01" + std::string(500, 'x');
  EXPECT_FALSE(SectionConfig::parseLine(line, 1));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("\\x01")) << log.joined();
  EXPECT_LT(log.lines()[0].size(), 200u) << log.joined();
}

}  // namespace
