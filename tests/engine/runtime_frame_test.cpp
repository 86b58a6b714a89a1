#include <gtest/gtest.h>

#include <thread>

#include "engine/net/main_thread.hpp"
#include "engine/object/game_object.hpp"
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

}  // namespace
