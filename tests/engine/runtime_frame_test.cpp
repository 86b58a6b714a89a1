#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "engine/net/main_thread.hpp"
#include "engine/object/game_object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"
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
  float before = Time::time();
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

}  // namespace
