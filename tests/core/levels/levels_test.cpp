#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/hint_helpter.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "tests/core/levels/level_player.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class LevelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    engine::Input::reset();
    HintHelpter::reloadFromHintClick = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Input::reset();
  }
};

struct Level {
  std::string section;
  std::string scene;
};

std::vector<Level> allLevels() {
  std::vector<Level> out;
  for (int i = 1; i <= 10; ++i)
    out.push_back({"fall", "fall_" + std::to_string(i)});
  for (int i = 1; i <= 10; ++i)
    out.push_back({"seesaw", "seesaw_" + std::to_string(i)});
  return out;
}

// Following each level's hint step by step wins it with three stars.
TEST_F(LevelsTest, EveryLevelIsWonWithThreeStarsByItsHint) {
  for (const Level& level : allLevels()) {
    SCOPED_TRACE(level.scene);
    auto taps = level_play::hintTaps(level.section, level.scene);
    if (taps.empty()) {
      ADD_FAILURE() << "no hint for " << level.scene;
      continue;
    }
    auto outcome = level_play::play(level.scene, taps, 30);
    EXPECT_EQ(outcome.missed, "");
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(outcome.stars, 3) << "fuse time used " << outcome.timeUsed;
  }
}

// The puzzles are real: the tempting wrong move (or a missed moment) ends in a dead end and
// the fuse burns down.
struct WrongPlay {
  std::string scene;
  std::vector<level_play::Tap> taps;
};

TEST_F(LevelsTest, TheWrongMoveLosesTheLevel) {
  const std::vector<WrongPlay> cases = {
      {"fall_2", {{1.0f, "sprites/PinRight"}, {2.5f, "sprites/PinLeft"}}},
      {"fall_3", {{1.0f, "sprites/RopeLeft/Segment 4"}, {1.9f, "sprites/RopeRight/Segment 4"}}},
      {"fall_4", {{1.0f, "sprites/Rope/Segment 4"}}},
      {"fall_5", {{1.0f, "sprites/Shelf"}, {2.5f, "sprites/DryerButton"}}},
      {"fall_6", {{1.0f, "sprites/Ramp"}, {1.5f, "sprites/Pin"}}},
      {"fall_7", {{1.0f, "sprites/ButtonRight"}}},
      {"fall_10", {{1.0f, "sprites/Rope/Segment 4"}}},  // the lid stays shut
      {"seesaw_2", {{1.0f, "sprites/RopeLeft/Segment 2"}, {2.5f, "sprites/RopeRight/Segment 2"}}},
      {"seesaw_3", {{1.0f, "sprites/Pin"}, {2.5f, "sprites/Umbrella"}}},
      {"seesaw_6", {{1.0f, "sprites/GlueCrate"}, {2.5f, "sprites/GlueSeesaw"}}},
      {"seesaw_7", {{1.0f, "sprites/RopeCrate/Segment 2"}, {2.5f, "sprites/RopeMetal/Segment 2"}}},
      {"seesaw_9", {{1.0f, "sprites/Pin"}}},  // the lid stays shut
      {"seesaw_10", {{1.0f, "sprites/Ramp"}, {1.5f, "sprites/Rope/Segment 2"}}},  // tapped away
  };
  for (const WrongPlay& c : cases) {
    SCOPED_TRACE(c.scene);
    auto outcome = level_play::play(c.scene, c.taps, 40);
    EXPECT_EQ(outcome.missed, "");
    EXPECT_FALSE(outcome.won);
    EXPECT_TRUE(outcome.exploded);
  }
}

}  // namespace
