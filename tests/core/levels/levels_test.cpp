#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/fail_detector_heights.hpp"
#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "core/pref_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "tests/core/levels/level_player.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class LevelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    engine::Input::reset();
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

// Every level of the shipped catalogue, section by section.
std::vector<Level> allLevels() {
  std::vector<Level> out;
  for (const auto& section : LevelManager::levelData())
    for (std::size_t l = 0; l < section.sceneName.size(); ++l)
      out.push_back(
          {section.name, LevelManager::levelSceneName(section, static_cast<std::int32_t>(l))});
  return out;
}

// The catalogue the test walks is the one that ships, all of it: its sections in the order of the
// map, each scene listed once.
TEST_F(LevelsTest, TheCatalogueListsItsSectionsInMapOrder) {
  const std::vector<std::string> mapOrder = {"fall", "seesaw",   "sliderA",
                                             "fan",  "catapult", "shower"};
  const auto& sections = LevelManager::levelData();
  ASSERT_GE(sections.size(), 3u);
  auto next = mapOrder.begin();
  for (const auto& section : sections) {
    next = std::find(next, mapOrder.end(), section.name);
    EXPECT_NE(next, mapOrder.end()) << section.name << " is not in its place on the map";
    std::set<std::int32_t> numbers(section.sceneName.begin(), section.sceneName.end());
    EXPECT_EQ(numbers.size(), section.sceneName.size()) << section.name << " lists a scene twice";
  }
  EXPECT_EQ(allLevels().front().scene, "fall_1");
}

// Makes the catalogue's current level the one of this scene, so a reload brings it back.
void selectLevel(const std::string& scene) {
  const auto& sections = LevelManager::levelData();
  for (std::size_t s = 0; s < sections.size(); ++s)
    for (std::size_t l = 0; l < sections[s].sceneName.size(); ++l)
      if (LevelManager::levelSceneName(sections[s], static_cast<std::int32_t>(l)) == scene) {
        LevelManager::sectionIndex(static_cast<std::int32_t>(s));
        LevelManager::levelIndex(static_cast<std::int32_t>(l));
      }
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
    EXPECT_LT(outcome.deadEndAt, 0) << "a dead end on the way, at " << outcome.deadEndAt << " s";
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(outcome.stars, 3) << "fuse time used " << outcome.timeUsed;
  }
}

struct WrongPlay {
  std::string scene;
  std::vector<level_play::Tap> taps;
};

// A step names an object by its path, or a generated balloon as "balloon of generator <n>".
level_play::Tap tapFrom(const nlohmann::json& step) {
  const std::string balloon = "balloon of generator ";
  std::string target = step.at(1).get<std::string>();
  if (target.rfind(balloon, 0) == 0)
    return {step.at(0).get<float>(), {}, -1, std::stoi(target.substr(balloon.size()))};
  return {step.at(0).get<float>(), target};
}

struct SectionPlays {
  // The tempting wrong moves (or missed moments): a dead end, or the fuse without detection.
  std::vector<WrongPlay> wrong;
  // Waits that are no dead end (a lid still to open): the fuse alone, or the last tap wins.
  std::vector<WrongPlay> waits;
  std::vector<WrongPlay> waitsThenWon;
};

// Each section keeps its plays in tests/data/levels/<section>.json.
SectionPlays sectionPlays(const std::string& section) {
  SectionPlays out;
  std::ifstream in(testing_support::testData("levels/" + section + ".json"));
  if (!in) {
    ADD_FAILURE() << "no wrong moves written down for the section " << section;
    return out;
  }
  nlohmann::json file = nlohmann::json::parse(in);
  for (const auto& row : file.value("wrongMoves", nlohmann::json::array())) {
    WrongPlay play{row.at("scene").get<std::string>(), {}};
    for (const auto& step : row.at("taps"))
      play.taps.push_back(tapFrom(step));
    out.wrong.push_back(play);
  }
  for (const auto& row : file.value("waits", nlohmann::json::array())) {
    WrongPlay play{row.at("scene").get<std::string>(), {}};
    for (const auto& step : row.at("taps"))
      play.taps.push_back(tapFrom(step));
    out.waits.push_back(play);
    play.taps.push_back(tapFrom(row.at("then")));
    out.waitsThenWon.push_back(play);
  }
  for (const WrongPlay& play : out.wrong)
    EXPECT_EQ(play.scene.rfind(section + "_", 0), 0u) << play.scene << " is not of " << section;
  return out;
}

SectionPlays allPlays() {
  SectionPlays all;
  for (const auto& section : LevelManager::levelData()) {
    SectionPlays one = sectionPlays(section.name);
    all.wrong.insert(all.wrong.end(), one.wrong.begin(), one.wrong.end());
    all.waits.insert(all.waits.end(), one.waits.begin(), one.waits.end());
    all.waitsThenWon.insert(all.waitsThenWon.end(), one.waitsThenWon.begin(),
                            one.waitsThenWon.end());
  }
  return all;
}

const std::vector<WrongPlay>& wrongPlays() {
  static const std::vector<WrongPlay> cases = allPlays().wrong;
  return cases;
}

// The puzzles are real: without its failure detectors, a level played the wrong way (or with
// a missed moment) is a dead end and the fuse burns down.
TEST_F(LevelsTest, WithoutDetectionTheWrongMoveLetsTheFuseBurnDown) {
  std::vector<WrongPlay> cases = wrongPlays();
  // The figure waits on the shut lid of the pool: not a dead end, but the fuse burns down.
  for (const WrongPlay& wait : allPlays().waits)
    cases.push_back(wait);
  for (const WrongPlay& c : cases) {
    SCOPED_TRACE(c.scene);
    auto outcome = level_play::play(c.scene, c.taps, {.limit = 40, .detectors = false});
    EXPECT_EQ(outcome.missed, "");
    EXPECT_FALSE(outcome.won);
    EXPECT_TRUE(outcome.exploded);
  }
}

// With them, the dead end is seen: "3", "2", "1" a second apart, then the same level again,
// long before the fuse would have burnt down.
TEST_F(LevelsTest, TheWrongMoveEndsInTheCountdownAndAReloadWellBeforeTheFuse) {
  for (const WrongPlay& c : wrongPlays()) {
    SCOPED_TRACE(c.scene);
    selectLevel(c.scene);
    // Played from the catalogue, so the reload is the level's second play in a row.
    LevelManager::playGame();
    for (int frame = 0; frame < 600 && engine::SceneManager::activeScene().name() != c.scene;
         ++frame)
      engine::Runtime::step(1.0f / 60.0f);
    std::int32_t replays = LevelManager::sameLevelCount();
    auto outcome = level_play::play(c.scene, c.taps, 40);
    EXPECT_EQ(outcome.missed, "");
    EXPECT_FALSE(outcome.won);
    EXPECT_FALSE(outcome.exploded);
    ASSERT_GE(outcome.deadEndAt, 0) << "no dead end seen";
    EXPECT_EQ(outcome.shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(outcome.reloadedAt - outcome.deadEndAt, 3.0f, 0.1f);
    EXPECT_EQ(outcome.reloadedScene, c.scene);
    EXPECT_EQ(LevelManager::sameLevelCount(), replays + 1);
    // The reload comes with at least a quarter of the fuse still to burn.
    float fuseAtReload = outcome.timeUsed + (outcome.reloadedAt - outcome.deadEndAt);
    EXPECT_LT(fuseAtReload, outcome.fuseLimit * 3 / 4) << "fuse used " << fuseAtReload;
  }
}

// Waiting on the shut lid of the pool is no dead end: the lid can still be opened, and it wins.
TEST_F(LevelsTest, AFigureWaitingOnTheLidIsNoDeadEnd) {
  const std::vector<WrongPlay> cases = allPlays().waitsThenWon;
  ASSERT_FALSE(cases.empty());

  for (const WrongPlay& c : cases) {
    SCOPED_TRACE(c.scene);
    auto outcome = level_play::play(c.scene, c.taps, 30);
    EXPECT_EQ(outcome.missed, "");
    EXPECT_LT(outcome.deadEndAt, 0);
    EXPECT_TRUE(outcome.won);
  }
}

// A hint stands still between its steps, which looks like a dead end: nothing is detected while
// it plays, and the hint still wins.
TEST_F(LevelsTest, NoDeadEndIsDetectedWhileAHintIsPlayed) {
  selectLevel("seesaw_1");
  PrefManager::setHintDesShowed();  // no explanation in the way of the first step
  HintHelpter::reloadFromHintClick = true;
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("seesaw_1"));
  // A detector that takes any rest of the figure for a dead end, as the wait for the first
  // step is.
  engine::Ref<FailDetector> eager =
      engine::createObject("Eager").addComponent<FailDetector_fall_4>();
  engine::Ref<HintHelpter> hint = engine::findObjectOfType<HintHelpter>();
  engine::Ref<Man> man = engine::findObjectOfType<Man>();
  engine::Ref<GameController> controller = engine::findObjectOfType<GameController>();
  ASSERT_TRUE(hint && man && controller);
  ASSERT_TRUE(hint->isPlayingBack());
  bool suspected = false;
  for (int frame = 0; frame < 60 * 20 && !man->hasWon(); ++frame) {
    if (engine::GameObject* shown = hint->shownObject()) {
      engine::Vec2 at =
          engine::Camera::main()->worldToScreenPoint(shown->transform().position()).xy();
      engine::Input::pushPointerDown(at);
      engine::Runtime::step(1.0f / 60.0f);
      engine::Input::pushPointerUp(at);
    }
    engine::Runtime::step(1.0f / 60.0f);
    if (eager && eager->isConfirming && hint->isPlayingBack()) suspected = true;
    ASSERT_TRUE(controller);
    ASSERT_FALSE(controller->failTry->activeInHierarchy()) << "at " << engine::Time::time();
  }
  EXPECT_TRUE(suspected) << "the figure never rested while the hint played";
  EXPECT_TRUE(man->hasWon());
  EXPECT_TRUE(eager) << "a dead end it was not allowed to report leaves it watching";
}

}  // namespace
