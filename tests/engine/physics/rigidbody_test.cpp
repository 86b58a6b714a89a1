/*
 * Checks how a Rigidbody2D moves and when its simulated body exists. Each test sets up objects,
 * runs frames and reads the result back from the transform or the body. Physics advances in fixed
 * steps of 0.02 s while frames last 1/60 s, so tests run several frames when they need at least
 * one step. Tests on the lifetime of bodies compare simulatedBodies() before and after a change.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// Fixed colliders count too: destroying a ground object lowers this number by one. Tests therefore
// compare differences, not totals.
int simulatedBodies() {
  return PhysicsWorld::instance().world().GetBodyCount();
}

TEST_F(RigidbodyTest, FallsUnderDefaultGravity) {
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
  Rigidbody2D& rb = ball({0, 10});
  seconds(1);  // 50 fixed steps
  // Box2D updates the velocity before the position, so 50 steps fall 9.81 * 0.02^2 * (50 * 51 / 2)
  // = 5.0 units. The ball ends near 4.997, within the tolerance below.
  float y = rb.transform().position().y;
  // Free fall: 10 - g t^2 / 2 = 5.095; the step-wise integration lands a little lower.
  EXPECT_NEAR(y, 5.095f, 0.15f);
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
  EXPECT_FLOAT_EQ(rb.transform().position().x, 0);
}

TEST_F(RigidbodyTest, BoxComesToRestOnStaticGround) {
  ground({0, 0});
  Rigidbody2D& rb = box({0, 3});
  seconds(3);
  // Ground top at 0.5, box half height 0.5.
  EXPECT_NEAR(rb.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(rb.velocity().length(), 0, 0.01f);
  EXPECT_NEAR(rb.transform().rotation(), 0, 0.5f);
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesAndOneResumes) {
  Rigidbody2D& rb = ball({0, 10});
  seconds(0.5f);
  float before = rb.transform().position().y;
  Time::timeScale(0);
  seconds(2);
  // Exact equality holds because no scaled time passes, so no step may move the ball.
  EXPECT_EQ(rb.transform().position().y, before);
  Time::timeScale(1);
  seconds(0.5f);
  EXPECT_LT(rb.transform().position().y, before - 0.5f);
}

TEST_F(RigidbodyTest, KinematicSwitchedToDynamicStartsToFall) {
  Rigidbody2D& rb = box({0, 5});
  rb.bodyType(RigidbodyType2D::Kinematic);
  seconds(1);
  EXPECT_EQ(rb.transform().position().y, 5);
  rb.bodyType(RigidbodyType2D::Dynamic);
  // Half a second of free fall is about 1.2 units and 4.9 units per second, which clears both
  // bounds below.
  seconds(0.5f);
  EXPECT_LT(rb.transform().position().y, 4.0f);
  EXPECT_LT(rb.velocity().y, -3.0f);
}

TEST_F(RigidbodyTest, KinematicMovesByItsVelocity) {
  Rigidbody2D& mover = box({0, 0}, "Mover");
  mover.bodyType(RigidbodyType2D::Kinematic);
  mover.velocity({2, 0});
  seconds(1);
  EXPECT_NEAR(mover.transform().position().x, 2.0f, 0.05f);
  EXPECT_EQ(mover.transform().position().y, 0);
}

TEST_F(RigidbodyTest, MovingTheTransformByHandTeleportsTheBody) {
  Rigidbody2D& rb = ball({0, 10});
  seconds(0.5f);
  rb.transform().position(Vec2{5, 20});
  rb.transform().rotation(30);
  frames(1);  // at most one step after the jump
  EXPECT_NEAR(rb.transform().position().x, 5, 1e-4f);
  // The ball was already falling at about 4.9 units per second, and one more step takes only about
  // 0.1 off the new height.
  EXPECT_GT(rb.transform().position().y, 19.5f);
  EXPECT_NEAR(rb.rotation(), 30, 1e-3f);
}

TEST_F(RigidbodyTest, VelocitiesUseUnitsAndDegreesPerSecond) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& rb = box({0, 0});
  // Without drag nothing slows the spin, so the full 90 degrees per second must remain at the end.
  rb.angularDrag(0);
  rb.velocity({3, 0});
  rb.angularVelocity(90);
  seconds(1);
  EXPECT_NEAR(rb.transform().position().x, 3, 0.01f);
  EXPECT_NEAR(rb.transform().rotation(), 90, 0.5f);
  EXPECT_NEAR(rb.angularVelocity(), 90, 0.01f);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesRespectTheMass) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& light = box({0, 0}, "Light");
  Rigidbody2D& heavy = box({0, 5}, "Heavy");
  heavy.mass(4);
  light.AddForce({2, 0}, ForceMode2D::Impulse);
  heavy.AddForce({2, 0}, ForceMode2D::Impulse);
  // Three frames last 0.05 s, enough for a fixed step to apply the impulses. The same impulse of 2
  // gives 2 / 1 and 2 / 4 units per second.
  frames(3);
  EXPECT_NEAR(light.velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(heavy.velocity().x, 0.5f, 1e-4f);

  // A force acts for one step: 10 N on 1 kg for 0.02 s adds 0.2 units per second.
  light.AddForce({0, 10});
  // More than one step fits in these frames, so a force that was not cleared after its step would
  // give 0.4 or more.
  frames(3);
  EXPECT_NEAR(light.velocity().y, 0.2f, 1e-4f);

  // Off the centre it also turns the body.
  heavy.AddForceAtPosition({0, 100}, heavy.position() + Vec2{0.5f, 0});
  frames(3);
  EXPECT_GT(heavy.angularVelocity(), 1.0f);
}

TEST_F(RigidbodyTest, PushBeforeTheBodyExistsActsWhenItIsMade) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& rb = box({0, 0});
  rb.AddForce({3, 0}, ForceMode2D::Impulse);  // no step has run yet: no simulated body
  // The impulse has to be kept by the component until the first step makes the body.
  EXPECT_FALSE(rb.hasBody());
  frames(3);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsTheAngle) {
  ground({0, 0});
  Rigidbody2D& rb = box({0, 1.6f});  // lands on a corner and would tip over
  rb.transform().rotation(30);
  rb.freezeRotation(true);
  seconds(2);
  EXPECT_NEAR(rb.transform().rotation(), 30, 1e-3f);
}

TEST_F(RigidbodyTest, DeactivationRemovesTheBodyAndReactivationRestoresIt) {
  Rigidbody2D& rb = ball({0, 10});
  frames(3);
  int withBall = simulatedBodies();
  rb.gameObject().setActive(false);
  seconds(1);
  EXPECT_EQ(simulatedBodies(), withBall - 1);
  float y = rb.transform().position().y;
  // A ball still falling through that second would have dropped about 5 units.
  EXPECT_GT(y, 9.5f);
  rb.gameObject().setActive(true);
  seconds(0.5f);
  EXPECT_EQ(simulatedBodies(), withBall);
  EXPECT_LT(rb.transform().position().y, y - 0.5f);
}

TEST_F(RigidbodyTest, DestroyingTheGroundDropsTheSleepingBoxOnIt) {
  GameObject& floor = ground({0, 0});
  Rigidbody2D& rb = box({0, 1.2f});
  seconds(3);
  ASSERT_NEAR(rb.transform().position().y, 1.0f, 0.05f);
  // Box2D does not move a sleeping body, so this must hold first: otherwise the fall below would
  // not show that removing the ground wakes the box.
  ASSERT_FALSE(rb.isAwake()) << "the box should have gone to sleep by now";
  int before = simulatedBodies();
  destroy(floor);
  seconds(1);
  EXPECT_EQ(simulatedBodies(), before - 1);
  EXPECT_LT(rb.transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, DestroyedObjectTakesItsBodyAlong) {
  Rigidbody2D& rb = ball({0, 0});
  frames(3);
  int before = simulatedBodies();
  destroy(rb.gameObject());
  frames(1);
  EXPECT_EQ(simulatedBodies(), before - 1);
}

TEST_F(RigidbodyTest, NotSimulatedBodyStandsStill) {
  Rigidbody2D& rb = ball({0, 10});
  rb.simulated(false);
  seconds(1);
  // Falling would change the height at once, so the value must be exactly the starting one.
  EXPECT_EQ(rb.transform().position().y, 10);
  rb.simulated(true);
  seconds(0.5f);
  EXPECT_LT(rb.transform().position().y, 9.5f);
}

TEST_F(RigidbodyTest, GravityScaleZeroFloats) {
  Rigidbody2D& rb = ball({0, 10});
  rb.gravityScale(0);
  seconds(1);
  EXPECT_EQ(rb.transform().position().y, 10);
}

TEST_F(RigidbodyTest, BadMassIsLoggedAndReplaced) {
  testing_support::LogCapture log;
  Rigidbody2D& rb = ball({0, 0});
  rb.mass(0);
  EXPECT_TRUE(log.contains("mass")) << log.joined();
  EXPECT_GT(rb.mass(), 0);
}

TEST_F(RigidbodyTest, ClearedMaterialStopsTheBounce) {
  auto dropAndMeasureRebound = [this](bool clear) {
    engine::Runtime::reset();
    ground({0, 0});
    Rigidbody2D& rb = ball({0, 3});
    rb.sharedMaterial(PhysicsMaterial2D{.friction = 0.4f, .bounciness = 1});
    if (clear) rb.sharedMaterial(std::nullopt);
    seconds(1);  // lands after about 0.7 s
    float best = 0;
    // The ball bounces off the ground at a centre height of 0.75, having landed before this loop.
    // With full bounciness it climbs back to nearly 3 within the next second; with the material
    // cleared it stays near 0.75. The bounds 2 and 1 separate the two.
    for (int i = 0; i < 60; ++i) {
      frames(1);
      best = std::max(best, rb.transform().position().y);
    }
    return best;
  };
  EXPECT_GT(dropAndMeasureRebound(false), 2.0f);
  EXPECT_LT(dropAndMeasureRebound(true), 1.0f);
}

TEST_F(RigidbodyTest, ColliderOnAChildRidesOnTheParentsBody) {
  GameObject& parent = createObject("Parent");
  parent.transform().position(Vec2{0, 5});
  auto* rb = parent.addComponent<Rigidbody2D>();
  GameObject& child = createObject("Child", &parent);
  child.transform().localPosition({2, 0});
  auto* collider = child.addComponent<BoxCollider2D>();
  seconds(0.5f);
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  // The child has no Rigidbody2D of its own, so its collider must follow the parent's fall.
  // Querying at the child's present position fails if the collider stayed behind.
  Vec2 at = child.transform().position().xy();
  EXPECT_LT(at.y, 4.5f);
  EXPECT_EQ(Physics2D::OverlapPoint(at), collider);
}

}  // namespace
}  // namespace physics_test
