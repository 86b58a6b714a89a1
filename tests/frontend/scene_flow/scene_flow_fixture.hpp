#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "tests/support/engine_fixture.hpp"

class LevelItem;
class SectionItem;
class SceneAnimCoverManager;

// The game's menu scenes over a small catalogue (tests/data/scene_flow): fall with 4 levels,
// open from the start, and seesaw with 3 levels at 6 stars. English texts, silent audio.
class SceneFlowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a scene directly and runs its first frames.
  bool enter(const std::string& scene, int framesAfter = 3);
  // Steps until the scene is active and no covered change is under way; false after maxFrames.
  bool runUntilIn(const std::string& scene, int maxFrames = 240);
  static std::string activeScene();

  static std::vector<SectionItem*> tiles();
  static std::vector<LevelItem*> cells();
  static void click(engine::GameObject& object);
  static void pressBack();
  // Stores what the win dialog would after `levels` levels of a section were won with `stars`.
  static void pass(std::int32_t section, std::int32_t levels, std::int32_t stars);
  static std::vector<std::string>& requested();
  // The kind of the current dialog, or -1.
  static int currentDialog();
};
