/*
 * Runs two movers in a live scene and compares their course with values worked out by hand: one
 * carries a platform along waypoints, the other turns an object through timed angles. The tests
 * add the component, fill in its fields, and then step frames, so the settings are in place before
 * it first runs. Bad settings must leave the object still and produce a log line naming it. Angles
 * and positions are compared with a tolerance, because they are sampled at whole frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/props/move.hpp"
#include "core/props/rotate_segment.hpp"
#include "engine/time/time.hpp"
#include "tests/core/props/props_fixture.hpp"

namespace {

// Which waypoint (by name) the mover heads for, each time that changes.
std::vector<std::string> legsOf(Move& mover, int frameCount, auto step) {
  std::vector<std::string> heading;
  for (int i = 0; i < frameCount; ++i) {
    // Stepping comes before temp is read, so a mover that was just added has run a frame by then.
    step();
    const auto& target = mover.temp[static_cast<std::size_t>(mover.indexEnd)];
    std::string name = target ? target->name() : "?";
    // A name is added only when the target changes, so a leg lasting many frames gives one entry.
    if (heading.empty() || heading.back() != name) heading.push_back(name);
  }
  return heading;
}

}  // namespace

using Movers = PropsTest;

TEST_F(Movers, AWaypointPathRunsOutAndBackOrRoundTheLoop) {
  struct Case {
    bool isCircle;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, {"B", "C", "B", "A", "B", "C", "B"}},
      {true, {"B", "C", "A", "B", "C", "A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isCircle ? "circle" : "out and back");
    // Rebuilds the scene so nothing from the last case remains; the fixture ends up set up, as the
    // framework's own TearDown expects.
    TearDown();
    SetUp();
    std::vector<engine::Ref<engine::GameObject>> points = {
        &marker("A", {0, 0}), &marker("B", {2, 0}), &marker("C", {2, 2})};
    // It starts away from the path, so being at A after one frame shows that the mover put it
    // there.
    engine::GameObject& platform =
        box("Platform", {5, 5}, {1, 0.2f}, engine::RigidbodyType2D::Kinematic);
    auto* mover = platform.addComponent<Move>();
    mover->pos = points;
    mover->speed = 4;
    mover->isCircle = c.isCircle;
    // One frame starts it at A; each leg of 2 units (2.83 back to A) takes about half a second.
    frames(1);
    EXPECT_NEAR(platform.transform().position().x, 0, 0.1f);
    std::vector<std::string> heading = legsOf(*mover, 200, [&] { frames(1); });
    // Legs beyond the expected ones are cut off; a list that is too short stays short and fails
    // the comparison.
    heading.resize(std::min(heading.size(), c.expected.size()));
    EXPECT_EQ(heading, c.expected);
  }
}

TEST_F(Movers, AnOvershootingLegStillAdvances) {
  engine::GameObject& a = marker("A", {0, 0});
  engine::GameObject& b = marker("B", {1, 0});
  engine::GameObject& platform =
      box("Platform", {0, 0}, {0.5f, 0.2f}, engine::RigidbodyType2D::Kinematic);
  auto* mover = platform.addComponent<Move>();
  mover->pos = {&a, &b};
  mover->speed = 30;  // 0.6 units a physics step: B's 0.1 circle is jumped over
  // From 0 the platform can land on 0.6 and then 1.2, both more than 0.1 away from B at 1, so a
  // leg must also end when its target has been passed.
  std::vector<std::string> heading = legsOf(*mover, 40, [&] { frames(1); });
  // An ASSERT, because the lines below index into the list.
  ASSERT_GE(heading.size(), 4u);
  EXPECT_EQ(heading[0], "B");
  EXPECT_EQ(heading[1], "A");
  EXPECT_EQ(heading[2], "B");
  // It stays near its track instead of running off.
  EXPECT_LT(std::abs(platform.transform().position().x), 3);
}

TEST_F(Movers, AMovingWaypointIsFollowed) {
  engine::GameObject& a = marker("A", {0, 0});
  engine::GameObject& b = marker("B", {3, 0});
  engine::GameObject& platform =
      box("Platform", {0, 0}, {0.5f, 0.2f}, engine::RigidbodyType2D::Kinematic);
  auto* mover = platform.addComponent<Move>();
  mover->pos = {&a, &b};
  mover->speed = 2;
  // At 2 units a second this covers about a third of a unit, so the leg is under way but still
  // short of B's new place.
  frames(10);
  // B is taken away towards the platform: the leg ends where B now is.
  b.transform().position(engine::Vec2{1, 0});
  float turnedAt = -1;
  for (int i = 0; i < 120 && turnedAt < 0; ++i) {
    frames(1);
    // Index 0 is A, so the platform has just turned back. A mover that had remembered B's old
    // place would turn near 3 instead.
    if (mover->indexEnd == 0) turnedAt = platform.transform().position().x;
  }
  EXPECT_NEAR(turnedAt, 1, 0.2f);
}

TEST_F(Movers, TooFewWaypointsStandStillAndSaySo) {
  // Started before the component is added, so a message from its first frame is caught too.
  testing_support::LogCapture log;
  engine::GameObject& a = marker("A", {1, 1});
  engine::GameObject& platform =
      box("Lonely", {4, 4}, {0.5f, 0.2f}, engine::RigidbodyType2D::Dynamic);
  // Without gravity a Dynamic body does not fall, so any change of position would come from the
  // mover.
  platform.getComponent<engine::Rigidbody2D>()->gravityScale(0);
  platform.addComponent<Move>()->pos = {&a};
  frames(30);
  EXPECT_TRUE(log.contains("Move on Lonely")) << log.joined();
  EXPECT_EQ(platform.transform().position().xy(), (engine::Vec2{4, 4}));
  // The box was made Dynamic, so the mover switches its body even when it has no path to follow.
  EXPECT_EQ(platform.getComponent<engine::Rigidbody2D>()->bodyType(),
            engine::RigidbodyType2D::Kinematic);
}

namespace {

// The angle the arm is at, sampled at the given game times after its start.
struct RotationCase {
  const char* what;
  // angles[i] is reached by a leg lasting times[i] seconds; lastCircleTime is the length of the
  // closing leg back to the start angle when isCircle is set.
  std::vector<float> angles, times;
  bool isCircle;
  float lastCircleTime;
  std::vector<std::pair<float, float>> expected;  // (game time, angle)
};

}  // namespace

TEST_F(Movers, ARotatorTurnsItsLegsByTheShortestWayInGameTime) {
  const RotationCase cases[] = {
      {"out and back",
       {90, 180},
       {1, 2},
       false,
       0,
       // 0->90 over 1 s, 90->180 over 2 s, 180->90 over 2 s, 90->0 over 1 s, again.
       {{1, 90}, {3, 180}, {5, 90}, {6, 0}, {7, 90}, {9, 180}}},
      {"round",
       {90, 180},
       {1, 1},
       true,
       2,
       // 180->0 the short way is half a circle either side; then 0 -> 90 again.
       {{1, 90}, {2, 180}, {4, 0}, {5, 90}}},
      {"the short way across 0",
       {-30, 300},
       {1, 1},
       true,
       1,
       // 0 -> -30, then -30 -> 300 is +(-30) the other way round: 30 degrees, not 330.
       {{1, -30}, {2, -60}, {3, 0}}},
      {"a single angle swings back over its time",
       {45},
       {1},
       false,
       0,
       {{1, 45}, {2, 0}, {3, 45}, {4, 0}}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    engine::GameObject& arm = marker("Arm", {0, 0});
    auto* rotator = arm.addComponent<RotateSegment>();
    rotator->angles = c.angles;
    rotator->times = c.times;
    rotator->isCircle = c.isCircle;
    rotator->lastCircleTime = c.lastCircleTime;
    rotator->beginTime = 0.5f;
    frames(1);
    // The frame just run starts the rotator, so its 0.5 s wait is counted from here and the
    // table's times begin after it.
    double start = engine::Time::time() + 0.5f;
    for (auto [t, angle] : c.expected) {
      runUntil(start + t);
      // Brings the difference into -180 to 180 degrees, so an arm read as 300 matches an expected
      // -60.
      float at = std::remainder(arm.transform().localRotation() - angle, 360.0f);
      // At 90 degrees a second one frame turns 1.5 degrees, so 4 allows for sampling about two
      // frames off.
      EXPECT_NEAR(at, 0, 4) << "at " << t << " s: " << arm.transform().localRotation();
    }
  }
}

TEST_F(Movers, ARotatorWaitsItsBeginTimeAndStandsStillWhileTheGameIsFrozen) {
  engine::GameObject& arm = marker("Arm", {0, 0});
  auto* rotator = arm.addComponent<RotateSegment>();
  rotator->angles = {90};
  rotator->times = {1};
  rotator->beginTime = 1;
  runUntil(0.9f);
  EXPECT_FLOAT_EQ(arm.transform().localRotation(), 0);
  // This is half a second into the 1 s leg, so the arm is in mid-turn when the game is frozen.
  runUntil(1.5f);
  float mid = arm.transform().localRotation();
  EXPECT_GT(mid, 10);
  engine::Time::timeScale(0);
  // Frames still run at time scale 0 but game time does not advance, so a rotator that counted
  // frames would move here.
  frames(60);
  EXPECT_FLOAT_EQ(arm.transform().localRotation(), mid);
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::timeScale(1);
}

TEST_F(Movers, UnequalRotationListsDoNotTurnAndSaySo) {
  testing_support::LogCapture log;
  engine::GameObject& arm = marker("BadArm", {0, 0});
  auto* rotator = arm.addComponent<RotateSegment>();
  rotator->angles = {90, 180};
  rotator->times = {1};
  // Three seconds are more than the one complete leg needs, so a rotator that used just the
  // matching part of the lists would have moved.
  runUntil(3);
  EXPECT_FLOAT_EQ(arm.transform().localRotation(), 0);
  EXPECT_TRUE(log.contains("RotateSegment on BadArm")) << log.joined();
}
