#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "engine/net/main_thread.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

class RuntimeFrameTest : public testing_support::EngineTest {};

TEST_F(RuntimeFrameTest, WorkPostedFromAnotherThreadRunsAtTheNextFrameOnTheMainThread) {
  std::thread::id ranOn;
  std::thread worker([&] { MainThread::post([&] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id{});
  frames(1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RuntimeFrameTest, TimeScaleZeroStopsGameTimeAndFixedSteps) {
  struct Stepper : Behaviour {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
  };
  auto* s = createObject("s").addComponent<Stepper>();
  frames(60);
  EXPECT_EQ(s->fixed, 50) << "0.02 s steps over one second";
  Time::timeScale(0);
  double before = Time::time();
  frames(60);
  EXPECT_EQ(s->fixed, 50);
  EXPECT_FLOAT_EQ(Time::time(), before);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-3);
}

TEST_F(RuntimeFrameTest, SubsystemsJoiningAndLeavingInsideTheirOwnLoopsTakeTurnAtTheNextFrame) {
  // The late one swaps itself for the early one from inside the end-of-frame loop and runs a
  // nested frame there: the loops still walking the old list must finish it safely.
  struct Counter : Subsystem {
    int order_ = 0;
    int frames = 0;
    std::function<void()> onEnd;
    int order() const override { return order_; }
    void endFrame() override {
      ++frames;
      if (auto once = std::exchange(onEnd, nullptr)) once();
    }
  } early, late;
  early.order_ = 5000;
  late.order_ = 5001;
  Runtime::addSubsystem(late);
  late.onEnd = [&] {
    Runtime::removeSubsystem(late);
    Runtime::addSubsystem(early);
    Runtime::step(1 / 60.0f);  // nested: walks the new list
  };
  frames(1);
  EXPECT_EQ(late.frames, 1);
  EXPECT_EQ(early.frames, 1) << "in the nested frame";
  frames(2);
  EXPECT_EQ(late.frames, 1);
  EXPECT_EQ(early.frames, 3);
  Runtime::removeSubsystem(early);
}

// Counts its physics steps from the moment its scene was built.
struct StepCounter : Behaviour {
  int fixed = 0;
  void fixedUpdate() override { ++fixed; }
};

// A scene starts on a physics step boundary however it was loaded, so the same level and the
// same taps play the same after any history: seven frames of 1/60 s hold five steps of 0.02 s,
// never six.
TEST_F(RuntimeFrameTest, AFreshSceneStartsOnAPhysicsStepBoundaryHoweverItWasLoaded) {
  SceneManager::setBuilder([](const std::string&, Scene& into) {
    into.adopt(std::make_unique<GameObject>("counter")).addComponent<StepCounter>();
    return true;
  });
  for (bool now : {true, false}) {
    SCOPED_TRACE(now ? "loaded at once" : "loaded by the frame loop");
    frames(1);  // 1/60 s: a part of a step is left over
    if (now)
      ASSERT_TRUE(SceneManager::loadSceneNow("level"));
    else
      SceneManager::loadScene("level");
    frames(7);
    auto* counter = findObjectOfType<StepCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->fixed, 5);
  }
}

// Waits of whole frames end on the same frame after an hour of play as after a fresh start: a
// clock in float has lost the precision for that by then.
TEST_F(RuntimeFrameTest, AWaitEndsOnTheSameFrameAfterAnHourAsAtTheStart) {
  struct Waiter : Behaviour {};
  auto framesOfAWait = [this] {
    auto* host = createObject("waiter").addComponent<Waiter>();
    int ended = -1;
    auto wait = [](int& at) -> Routine {
      co_await seconds(1.0f);
      at = static_cast<int>(Time::frameCount());
    };
    const int from = static_cast<int>(Time::frameCount());
    host->startCoroutine(wait(ended));
    for (int i = 0; i < 120 && ended < 0; ++i)
      frames(1);
    destroy(host->gameObject());
    return ended - from;
  };
  const int fresh = framesOfAWait();
  EXPECT_EQ(fresh, 60);
  for (int i = 0; i < 60 * 60 * 60; ++i)
    Runtime::step(1.0f / 60.0f);
  EXPECT_EQ(framesOfAWait(), fresh);
}

}  // namespace
