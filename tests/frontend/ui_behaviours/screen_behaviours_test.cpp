/*
 * Tests small screen components: a shaking button, a safe-area adapter, a spinner and a keep-alive
 * marker. Most tests step frames of 1/60 s and compare the transform with figures worked out from
 * durations and speeds. Screen size, time scale and the scene builder are global, so whatever a
 * test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/screen.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frontend/button_shake.hpp"
#include "frontend/dont_destroy.hpp"
#include "frontend/ui_adapter.hpp"
#include "frontend/ui_rotate.hpp"
#include "tests/support/engine_fixture.hpp"

class ScreenBehavioursTest : public testing_support::EngineTest {
 protected:
  // Undoes the global resolution and time scale even for a test that failed halfway, before the
  // base fixture goes down.
  void TearDown() override {
    engine::Screen::reset();
    engine::Time::timeScale(1);
    EngineTest::TearDown();
  }

  // Smallest and largest x scale over the next `count` frames.
  std::pair<float, float> scaleRange(engine::GameObject& o, int count) {
    // Start values far outside any real scale, so the first frame replaces both. With a count of 0
    // they would come back unchanged.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < count; ++i) {
      frames(1);
      lo = std::min(lo, o.transform().localScale().x);
      hi = std::max(hi, o.transform().localScale().x);
    }
    return {lo, hi};
  }
};

TEST_F(ScreenBehavioursTest, ShakeSquashesBouncesAndRepeatsEveryTwoSecondsInRealTime) {
  engine::Time::timeScale(0);  // dialogs hold game time still; the shake goes on
  engine::GameObject& o = engine::createObject("VideoButton");
  auto* shake = o.addComponent<ButtonShake>();
  shake->shakeRewardBtn();

  // Each step may hand over to the next a frame before its tween lands exactly.
  auto [squash, unused1] = scaleRange(o, 7);  // 0.1 s down to 0.8
  EXPECT_NEAR(squash, 0.8f, 0.01f);
  auto [unused2, bounce] = scaleRange(o, 7);  // 0.1 s up to 1.1
  EXPECT_NEAR(bounce, 1.1f, 0.01f);
  frames(5);  // 0.067 s back to 1.0
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-4f);

  // Two quiet seconds, then the same again.
  auto [restLo, restHi] = scaleRange(o, 110);
  EXPECT_NEAR(restLo, 1.0f, 1e-4f);
  EXPECT_NEAR(restHi, 1.0f, 1e-4f);
  auto [again, unused3] = scaleRange(o, 30);
  EXPECT_NEAR(again, 0.8f, 0.01f);
  EXPECT_TRUE(shake->isShaking());
}

TEST_F(ScreenBehavioursTest, ShakeStartedTwiceRunsOneLoop) {
  engine::GameObject& o = engine::createObject("VideoButton");
  auto* shake = o.addComponent<ButtonShake>();
  // Taken as a baseline, so that the check measures only what the two calls add.
  std::size_t before = engine::Routines::runningCount();
  shake->shakeRewardBtn();
  shake->shakeRewardBtn();
  EXPECT_EQ(engine::Routines::runningCount(), before + 1);
}

TEST_F(ScreenBehavioursTest, ShakeStopsWithItsButton) {
  engine::GameObject& o = engine::createObject("VideoButton");
  o.addComponent<ButtonShake>()->shakeRewardBtn();
  frames(20);
  engine::destroy(o);
  // 200 frames are about 3.3 s, well past the two-second pause, so a restart that outlived the
  // button would have run by now.
  frames(200);  // the pending restart belongs to the destroyed button
  EXPECT_EQ(engine::Routines::runningCount(), 0u);
}

// One resolution, and whether the adapter is expected to change the layout on it.
struct ScreenCase {
  int width;
  int height;
  bool adjusted;
};

class UIAdapterTest : public ScreenBehavioursTest,
                      public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UIAdapterTest, CutsTopAndBottomOnlyOnTheOneTallScreen) {
  engine::Screen::setResolution(GetParam().width, GetParam().height);
  EXPECT_EQ(UIAdapter::isIphoneX(), GetParam().adjusted);

  engine::GameObject& o = engine::createObject("SafeArea");
  // Kept inactive while the rect is prepared, so the adapter first acts on the finished layout
  // when the object is switched on.
  o.setActive(false);
  auto* rect = o.addComponent<engine::RectTransform>();
  rect->setAnchors({0, 0}, {1, 1});
  rect->sizeDelta = {-10, -20};
  rect->anchoredPosition = {3, 4};
  const engine::Vec2 min = rect->offsetMin();
  const engine::Vec2 max = rect->offsetMax();
  o.addComponent<UIAdapter>();
  o.setActive(true);

  // The expected cuts are fixed offsets, whatever the rect had before: the top edge moves inwards
  // as -75, the bottom edge as +70. The horizontal offsets must survive in both cases.
  if (GetParam().adjusted) {
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -75);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 70);
  } else {
    EXPECT_FLOAT_EQ(rect->offsetMax().y, max.y);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, min.y);
  }
  EXPECT_FLOAT_EQ(rect->offsetMax().x, max.x);
  EXPECT_FLOAT_EQ(rect->offsetMin().x, min.x);
}

// The near misses matter most: one pixel less in width, one more in height, and the same size
// turned sideways must all leave the layout alone.
INSTANTIATE_TEST_SUITE_P(Screens, UIAdapterTest,
                         ::testing::Values(ScreenCase{1125, 2436, true},
                                           ScreenCase{1124, 2436, false},
                                           ScreenCase{2436, 1125, false},
                                           ScreenCase{1125, 2437, false},
                                           ScreenCase{720, 1280, false}));

TEST_F(ScreenBehavioursTest, UIAdapterFigures) {
  EXPECT_EQ(UIAdapter::getTopCut(), 75);
  EXPECT_EQ(UIAdapter::getBottomCut(), 70);
  EXPECT_FALSE(UIAdapter::neetCutBottom());
}

TEST_F(ScreenBehavioursTest, RotateTurnsTwentyDegreesASecondClockwiseEvenWhilePaused) {
  engine::GameObject& o = engine::createObject("Spinner");
  o.addComponent<engine::RectTransform>();
  auto* rotate = o.addComponent<UIRotate>();
  // The reference is already filled in when addComponent returns, before any frame has run.
  EXPECT_EQ(rotate->rect.get(), o.getComponent<engine::RectTransform>());
  frames(1);  // the first frame starts it
  const float start = o.transform().localRotation();
  frames(60);
  // 60 frames make one second, so the default speed gives -20 degrees; negative is clockwise.
  EXPECT_NEAR(o.transform().localRotation() - start, -20.0f, 1e-3f);

  engine::Time::timeScale(0);
  // The speed is signed degrees per second: 90 over 30 frames adds 45 the other way, ending 25
  // degrees from the start. Time scale 0 must not slow it.
  rotate->speed = 90;
  frames(30);
  EXPECT_NEAR(o.transform().localRotation() - start, -20.0f + 45.0f, 1e-3f);
}

TEST_F(ScreenBehavioursTest, DontDestroyKeepsItsTreeAcrossASceneChange) {
  engine::GameObject& keeper = engine::createObject("Services");
  engine::GameObject& child = engine::createObject("Child", &keeper);
  // The marker sits on the child on purpose: the parent must be kept along with it.
  child.addComponent<DontDestroy>();
  engine::Ref<engine::GameObject> kept(&keeper);
  engine::Ref<engine::GameObject> other(&engine::createObject("SceneOnly"));

  // Stands in for the scene-file loader: it adds nothing and reports success, so "Next" needs no
  // file. SceneFiles::install() below ends its use.
  engine::SceneManager::setBuilder([](const std::string&, engine::Scene&) { return true; });
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Next"));
  frames(1);
  engine::SceneFiles::install();

  EXPECT_TRUE(kept);
  // A reference tests false once its object is destroyed; this unmarked object shows that the
  // scene change really cleared the old scene.
  EXPECT_FALSE(other);
  EXPECT_EQ(kept->scene(), &engine::SceneManager::keptScene());
  EXPECT_EQ(kept->childCount(), 1u);
}
