/*
 * Gives the hint tests small levels to play, a scratch folder for data and hint files, and helpers
 * to load levels and tap objects. play() goes the way the game does, through the cover and
 * LevelManager, while loadInStep() loads the scene directly at a chosen moment. Both set the level
 * and the hint flag first, since the loading level reads them. A counter fed by the scene-loaded
 * event tells waitForLevel() when a load has happened.
 */
#include "tests/core/hints/hint_fixture.hpp"

#include <cmath>
#include <fstream>

#include "core/hint_ui.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/remote_config.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/time/time.hpp"
#include "frontend/scene_anim_cover_manager.hpp"

namespace {

// Whether the physics has no time left over from the last frame: game time and physics time
// meet.
bool atStepStart() {
  // Rounding can leave the remainder just above 0 or just below a full step, so both ends count as
  // a meeting.
  float left =
      std::fmod(engine::Time::time() - engine::Time::fixedTime(), engine::Time::kFixedDeltaTime);
  return left < 0.0017f || left > engine::Time::kFixedDeltaTime - 0.0017f;
}

}  // namespace

void HintTest::SetUp() {
  SessionTest::SetUp();
  engine::Resources::addOverlayRoot(testing_support::testData("hints"));
  // The test's name is part of the path, so tests of different names do not share a folder;
  // leftovers at that path are removed first.
  scratch = std::filesystem::temp_directory_path() /
            ("splash_hints_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "resources");
  engine::Resources::addOverlayRoot(scratch / "resources");
  engine::Application::setPersistentDataPath(scratch / "data");
  engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
  // The one-time explanation would stop the clock before the first step.
  PrefManager::setHintDesShowed();
  // The delegate is known by its owner and the number 1. TearDown names the same pair to remove
  // it, with an empty callable in its place.
  engine::SceneManager::sceneLoaded().add(engine::Delegate<void(engine::Scene&)>::bindCallable(
      this, 1, [this](engine::Scene&) { ++loads; }));
}

void HintTest::TearDown() {
  engine::SceneManager::sceneLoaded().remove(
      engine::Delegate<void(engine::Scene&)>::bindCallable(this, 1, [](engine::Scene&) {}));
  engine::NetworkReachability::setOverride(std::nullopt);
  engine::Application::setPersistentDataPath({});
  SessionTest::TearDown();
  // Deleted last, after the session that used the folder has been taken down.
  std::filesystem::remove_all(scratch);
}

// Levels count from 0 and scenes from 1: level 1 is tiny_2. A failed assertion here leaves play(),
// not the test that called it.
void HintTest::play(int level, bool hintMode) {
  LevelManager::sectionIndex(0);
  LevelManager::levelIndex(level);
  HintHelpter::reloadFromHintClick = hintMode;
  LevelManager::playGame();
  waitForLevel(level);
  ASSERT_EQ(engine::SceneManager::activeScene().name(), "tiny_" + std::to_string(level + 1));
}

// Starts the level where game and physics time meet, so that its steps do not depend on what ran
// before. It tries at most six frames, with game time running at normal speed.
void HintTest::loadInStep(int level, bool hintMode) {
  LevelManager::sectionIndex(0);
  LevelManager::levelIndex(level);
  HintHelpter::reloadFromHintClick = hintMode;
  engine::Time::timeScale(1);
  for (int frame = 0; frame < 6 && !atStepStart(); ++frame)
    frames(1);
  load("tiny_" + std::to_string(level + 1));
}

void HintTest::waitForLevel(int level) {
  // The change is covered: the cover closes first (in real time), then the level loads.
  std::string name = "tiny_" + std::to_string(level + 1);
  // Loads are counted because a reload keeps the scene's name, which could not show that anything
  // had happened. The frame limits keep a load or cover that never finishes from hanging the test.
  long before = loads;
  for (int frame = 0; frame < 600 && loads == before; ++frame)
    frames(1);
  // The opening cover lies over the level and takes the taps until it is gone.
  SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
  for (int frame = 0; frame < 600 && cover->animating(); ++frame)
    frames(1);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), name);
}

// Writes the hint file for a level into the scratch resources. The cache is cleared so that a hint
// already read is not used again; call this before loading the level.
void HintTest::useHints(int level, const std::string& json) {
  auto dir = scratch / "resources" / "Hints" / "Release" / "tiny";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / ("tiny_" + std::to_string(level + 1) + ".json")) << json;
  engine::Resources::clearCache();
}

// The limit is a point in game time, not a duration. A step already on show is returned without
// running a frame; the result is null if none has appeared by then.
engine::GameObject* HintTest::runToStep(float limit) {
  while (engine::Time::time() < limit) {
    if (engine::GameObject* shown = hints().shownObject()) return shown;
    frames(1);
  }
  return hints().shownObject();
}

void HintTest::tapObject(engine::GameObject& object) {
  tap(object.transform().position().xy());
}

// Found anew on each call, since a reload replaces it; the scene must hold one.
HintHelpter& HintTest::hints() {
  return *engine::findObjectOfType<HintHelpter>();
}
