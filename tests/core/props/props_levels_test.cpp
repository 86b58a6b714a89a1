#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/hint_helpter.hpp"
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
    HintHelpter::reloadFromHintClick = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Input::reset();
  }
};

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
      {"props_catapult", {{0.5f, "sprites/Prop"}}},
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
  auto step = [] { engine::Runtime::step(1.0f / 60.0f); };
  step();
  auto* hints = engine::findObjectOfType<HintHelpter>();
  ASSERT_NE(hints, nullptr);
  ASSERT_TRUE(hints->isInHint);
  ASSERT_EQ(hints->genBalloonObjs.size(), 1u);
  ASSERT_EQ(hints->playback().size(), 1u) << HintHelpter::hintResourcePath("props_balloons");
  Man* man = engine::findObjectOfType<Man>();
  engine::GameObject* shown = nullptr;
  for (int i = 0; i < 60 * 20 && !(man->hasWon() || man->hasExploded()); ++i) {
    step();
    if (engine::GameObject* target = hints->shownObject(); target && !shown) {
      shown = target;
      EXPECT_NE(target->getComponent<Balloon>(), nullptr) << target->name();
      EXPECT_EQ(hints->genedBalloonObjs[0].get(), target);
      engine::Vec2 screen =
          engine::Camera::main()->worldToScreenPoint(target->transform().position()).xy();
      engine::Input::pushPointerDown(screen);
      step();
      engine::Input::pushPointerUp(screen);
    }
  }
  ASSERT_NE(shown, nullptr) << "the hand never showed";
  EXPECT_TRUE(man->hasWon());
  HintHelpter::reloadFromHintClick = false;
}
