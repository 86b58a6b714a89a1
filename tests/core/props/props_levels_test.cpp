#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/hint_bean.hpp"
#include "core/hint_helpter.hpp"
#include "core/hint_record_file.hpp"
#include "core/man.hpp"
#include "core/pref_manager.hpp"
#include "core/props/balloon.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/system/application.hpp"
#include "tests/core/levels/level_player.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class PropsLevels : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::addOverlayRoot(testing_support::testData("props"));
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    engine::Input::reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Input::reset();
  }
};

// Steps the loaded level, tapping each object the hint hand shows, until it is won or lost;
// the objects shown, in order.
std::vector<engine::GameObject*> followTheHand(float limit) {
  auto* hints = engine::findObjectOfType<HintHelpter>();
  Man* man = engine::findObjectOfType<Man>();
  std::vector<engine::GameObject*> shown;
  if (!hints || !man) return shown;
  for (int i = 0; i < static_cast<int>(limit * 60) && !(man->hasWon() || man->hasExploded()); ++i) {
    engine::Runtime::step(1.0f / 60.0f);
    engine::GameObject* target = hints->shownObject();
    if (!target || (!shown.empty() && shown.back() == target)) continue;
    shown.push_back(target);
    engine::Vec2 screen =
        engine::Camera::main()->worldToScreenPoint(target->transform().position()).xy();
    engine::Input::pushPointerDown(screen);
    engine::Runtime::step(1.0f / 60.0f);
    engine::Input::pushPointerUp(screen);
  }
  return shown;
}

struct Fixture {
  std::string scene;
  std::vector<level_play::Tap> solution;
};

}  // namespace

// One small level per family of props, each won by its scripted taps.
TEST_F(PropsLevels, EachPropFamilyLevelIsWonByItsSolution) {
  const Fixture fixtures[] = {
      {"props_movers", {{2.6f, "sprites/Shuttle"}}},
      {"props_portals", {{0.5f, "sprites/Shelf"}}},
      {"props_glass_rocks", {{0.5f, "sprites/Shelf"}}},
      {"props_catapult", {{0.5f, "sprites/Shelf"}}},
      {"props_balloons", {{4.5f, "Balloon"}}},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.scene);
    level_play::Outcome out = level_play::play(f.scene, f.solution, 20);
    EXPECT_TRUE(out.missed.empty()) << out.missed;
    EXPECT_TRUE(out.won) << "exploded " << out.exploded << ", fuse " << out.timeUsed;
  }
}

// The balloon level's hint points at the generator's balloon, made during play; following
// the hand (tapping whatever it shows) wins the level.
TEST_F(PropsLevels, AHintStepOnAGeneratedBalloonReplays) {
  PrefManager::setHintDesShowed();  // the first hint's explanation would stop the game
  HintHelpter::reloadFromHintClick = true;
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("props_balloons"));
  engine::Runtime::step(1.0f / 60.0f);
  auto* hints = engine::findObjectOfType<HintHelpter>();
  ASSERT_NE(hints, nullptr);
  ASSERT_TRUE(hints->isInHint);
  ASSERT_EQ(hints->genBalloonObjs.size(), 1u);
  ASSERT_EQ(hints->playback().size(), 1u);
  std::vector<engine::GameObject*> shown = followTheHand(20);
  ASSERT_EQ(shown.size(), 1u) << "the hand never showed";
  EXPECT_NE(shown[0]->getComponent<Balloon>(), nullptr) << shown[0]->name();
  EXPECT_TRUE(engine::findObjectOfType<Man>()->hasWon());
}

// Recording the balloon level in edit mode writes a step on the generated balloon, and the
// written resource plays the level back to the win.
TEST_F(PropsLevels, TheRecorderWritesABalloonStepThatReplays) {
  std::filesystem::path data = testing_support::freshTestFolder("props_record");
  engine::Application::setPersistentDataPath(data);
  PrefManager::setHintDesShowed();
  HintHelpter::openEdit = true;
  level_play::Outcome recorded = level_play::play("props_balloons", {{4.5f, "Balloon"}}, 20);
  HintHelpter::openEdit = false;
  ASSERT_TRUE(recorded.won);
  std::filesystem::path file =
      HintRecordFile::pathFor(HintHelpter::sectionNameOf("props_balloons"), "props_balloons");
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::stringstream text;
  text << in.rdbuf();
  auto steps = HintBeanList::parse(text.str(), file.string());
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->hints.size(), 1u);
  EXPECT_EQ(steps->hints[0].index, HintBean::UNDEFINEOBJ);
  EXPECT_EQ(steps->hints[0].indexBalloonGen, 0);
  EXPECT_NEAR(steps->hints[0].time, 4.5f, 0.05f);

  // The data directory, laid out like the resources, is searched first.
  engine::Resources::addOverlayRoot(data);
  engine::Resources::clearCache();
  ASSERT_EQ(engine::Resources::locate(HintHelpter::hintResourcePath("props_balloons"), {".json"}),
            file);
  HintHelpter::reloadFromHintClick = true;
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("props_balloons"));
  std::vector<engine::GameObject*> shown = followTheHand(20);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0]->getComponent<Balloon>(), nullptr);
  EXPECT_TRUE(engine::findObjectOfType<Man>()->hasWon());
  engine::Application::setPersistentDataPath({});
}
