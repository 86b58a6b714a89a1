/*
 * Checks how a level's recorded hint steps are read from JSON and written back. A text that is not
 * a hint resource gives no list at all, while a bad step inside a good resource is dropped and the
 * rest kept. Both cases log the resource name passed as the second argument to parse().
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hint_bean.hpp"
#include "tests/support/engine_fixture.hpp"

TEST(HintBeanList, ReadsStepsWithTheMissingGeneratorIndexAsNone) {
  auto list = HintBeanList::parse(
      R"({"hints": [{"time": 0.5, "index": 3}, {"time": 2.25, "index": -1, "indexBalloonGen": 1}]})",
      "test");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->hints.size(), 2u);
  EXPECT_FLOAT_EQ(list->hints[0].time, 0.5f);
  EXPECT_EQ(list->hints[0].index, 3);
  EXPECT_EQ(list->hints[0].indexBalloonGen, HintBean::UNDEFINEOBJ);
  EXPECT_EQ(list->hints[1].index, -1);
  EXPECT_EQ(list->hints[1].indexBalloonGen, 1);
}

TEST(HintBeanList, WritesWhatItReadsToTheLastBitOfTheTimes) {
  HintBeanList list;
  list.hints = {{.time = 1.0f / 3.0f, .index = 2},
                {.time = 7.283333f, .index = -1, .indexBalloonGen = 0}};
  // Values such as a third have no exact decimal form, so toJson() must write enough digits; the
  // times below are compared exactly, not nearly.
  auto back = HintBeanList::parse(list.toJson(), "round trip");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->hints.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back->hints[i].time, list.hints[i].time);
    EXPECT_EQ(back->hints[i].index, list.hints[i].index);
    EXPECT_EQ(back->hints[i].indexBalloonGen, list.hints[i].indexBalloonGen);
  }
}

TEST(HintBeanList, RefusesWhatIsNotAHintResource) {
  // The last three are valid JSON of the wrong shape: no object at the top, a different key, and
  // an object where the list belongs.
  for (const char* text : {"", "not json", "[]", R"({"hint": []})", R"({"hints": {}})"}) {
    testing_support::LogCapture log;
    EXPECT_FALSE(HintBeanList::parse(text, "bad.json")) << text;
    EXPECT_TRUE(log.contains("bad.json")) << text;
  }
}

TEST(HintBeanList, LeavesOutStepsWithBadFields) {
  testing_support::LogCapture log;
  auto list = HintBeanList::parse(R"({"hints": [
      {"index": 1},
      {"time": "1", "index": 1},
      {"time": -1, "index": 1},
      {"time": 1, "index": 1.5},
      {"time": 1, "index": -2},
      {"time": 1, "indexBalloonGen": "x"},
      7,
      {"time": 4, "index": 5}]})",
                                  "steps.json");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->hints.size(), 1u);
  EXPECT_EQ(list->hints[0].index, 5);
  // Steps are counted from 0, so step 6 is the bare 7. An index of -2 is refused, though -1 is
  // accepted above.
  EXPECT_TRUE(log.contains("steps.json: step 6"));
}
