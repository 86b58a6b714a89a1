/*
 * Checks that timers, coroutines and tweens follow the clock they were given and end together with
 * the object that owns them. A test starts work on an object, runs a number of frames and reads
 * counters that the callbacks raise. The numbers count on about sixty frames to a second, so
 * frames(30) is half a second of real time, and also of game time while the time scale is 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tween.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

class TimingTest : public testing_support::EngineTest {};

struct Host : Behaviour {};

// One clock and what is expected of it: firesWhilePaused says whether work waiting on that clock
// still comes due at time scale 0.
struct Case {
  const char* name;
  TimeKind kind;
  bool firesWhilePaused;
};

// GoogleTest finds this overload by its argument type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class TimeScaleZero : public TimingTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TimeScaleZero, TimersAndRoutinesFollowTheirClock) {
  const Case c = GetParam();
  Host* host = createObject("host").addComponent<Host>();
  int timerFired = 0, routineDone = 0;
  host->after(
      0.5f, [&] { ++timerFired; }, c.kind);
  // The lambda captures nothing on purpose: a coroutine keeps its parameters in its own frame,
  // while captures would stay behind in the lambda object.
  auto routine = [](TimeKind kind, int& done) -> Routine {
    if (kind == TimeKind::Real)
      co_await realSeconds(0.5f);
    else
      co_await seconds(0.5f);
    ++done;
  };
  host->startCoroutine(routine(c.kind, routineDone));
  Time::timeScale(0);
  // About one second, twice the 0.5 second wait, so real-time work is done by now and game-time
  // work has not moved.
  frames(60);
  EXPECT_EQ(timerFired, c.firesWhilePaused ? 1 : 0);
  EXPECT_EQ(routineDone, c.firesWhilePaused ? 1 : 0);
  Time::timeScale(1);
  // The second run lets the game clock catch up and also shows that the real-time timer does not
  // fire again.
  frames(60);
  EXPECT_EQ(timerFired, 1);
  EXPECT_EQ(routineDone, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimeScaleZero,
                         ::testing::Values(Case{"game", TimeKind::Game, false},
                                           Case{"real", TimeKind::Real, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingTest, RoutineAndTimerDieWithTheirOwner) {
  Host* host = createObject("host").addComponent<Host>();
  int steps = 0, fired = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await nextFrame();
    }
  };
  host->startCoroutine(ticker(steps));
  host->after(0.2f, [&] { ++fired; });
  EXPECT_EQ(steps, 1) << "a routine runs at once up to its first wait";
  frames(3);
  EXPECT_EQ(steps, 4);
  destroy(host->gameObject());
  // Only 3 frames, about 0.05 seconds, had passed before the owner went. These 30 would carry the
  // 0.2 second timer well past its due time.
  frames(30);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Routines::runningCount(), 0u);
  EXPECT_EQ(Timers::pendingCount(), 0u);
}

TEST_F(TimingTest, RoutineStopsWhenObjectDeactivated) {
  Host* host = createObject("host").addComponent<Host>();
  int steps = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await nextFrame();
    }
  };
  auto handle = host->startCoroutine(ticker(steps));
  EXPECT_TRUE(handle.running());
  host->gameObject().setActive(false);
  // No frame runs in between, so deactivation has to stop the routine at once.
  EXPECT_FALSE(handle.running());
}

TEST_F(TimingTest, NestedRoutinesAndSelfStop) {
  Host* host = createObject("host").addComponent<Host>();
  std::vector<int> order;
  auto inner = [](std::vector<int>& out) -> Routine {
    out.push_back(1);
    co_await nextFrame();
    out.push_back(2);
  };
  auto outer = [&inner](Host* h, std::vector<int>& out) -> Routine {
    // The inner routine runs to its end before the outer one goes on, hence 2 comes before 3.
    co_await inner(out);
    out.push_back(3);
    h->stopAllCoroutines();  // stops itself: must finish this step safely and never resume
    co_await nextFrame();
    out.push_back(99);
  };
  host->startCoroutine(outer(host, order));
  frames(5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, TweenKilledWithoutCompletionSkipsCallBack) {
  GameObject& o = createObject("mover");
  int completed = 0;
  auto h = Tweens::move(o, Vec3{10, 0, 0}, TweenDef{.duration = 1.0f, .ease = Ease::Linear},
                        [&] { ++completed; });
  frames(30);
  // Linear easing puts half the time at half the way. One frame moves 10 / 60, about 0.17, so the
  // tolerance allows for one frame more or less.
  EXPECT_NEAR(o.transform().position().x, 5, 0.2);
  h.kill();
  frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(o.transform().position().x, 5, 0.2) << "a killed tween no longer moves";

  auto h2 = Tweens::move(o, Vec3{0, 0, 0}, TweenDef{.duration = 1.0f}, [&] { ++completed; });
  h2.kill(true);
  EXPECT_EQ(completed, 1) << "kill with completion jumps to the end";
  EXPECT_NEAR(o.transform().position().x, 0, 1e-4);
}

TEST_F(TimingTest, TweenCompletesOnceAndDiesWithOwner) {
  GameObject& o = createObject("scaler");
  int completed = 0;
  float seen = -1;
  Tweens::scale(o, Vec2{3, 3}, TweenDef{.duration = 0.5f}, [&] { ++completed; });
  Tweens::value(
      &o, 0, 1, TweenDef{.duration = 10.0f, .time = TimeKind::Real}, [&](float v) { seen = v; },
      [&] { ++completed; });
  frames(40);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(o.transform().localScale().x, 3, 1e-4);
  EXPECT_GT(seen, 0);
  destroy(o);
  // More than 11 seconds, longer than the 10 second tween, so it would have completed had its
  // owner lived.
  frames(700);
  EXPECT_EQ(completed, 1) << "the owner went first, so the long tween never completes";
  EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TimingTest, RealTimeTweenRunsWhilePaused) {
  GameObject& o = createObject("ui");
  Time::timeScale(0);
  Tweens::moveLocal(o, Vec3{1, 0, 0}, TweenDef{.duration = 0.25f, .time = TimeKind::Real});
  // No clock is named here, so the rotation runs on game time and stays at 0, unlike the move
  // above.
  Tweens::rotate(o, 90, TweenDef{.duration = 0.25f});
  frames(30);
  EXPECT_NEAR(o.transform().localPosition().x, 1, 1e-4);
  EXPECT_NEAR(o.transform().localRotation(), 0, 1e-4) << "game time stands still";
}

}  // namespace
