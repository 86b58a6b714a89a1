#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/distance_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/spring_joint2d.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

// A small bob hanging from a world pin at the origin, started at the given angle.
Rigidbody2D& pendulum(float length, float startDegrees) {
  GameObject& bob = createObject("Bob");
  Vec2 at = Vec2{0, -length}.rotated(startDegrees);
  bob.transform().position(at);
  bob.addComponent<CircleCollider2D>()->radius(0.05f);
  auto* rb = bob.addComponent<Rigidbody2D>();
  rb->angularDrag(0);
  auto* hinge = bob.addComponent<HingeJoint2D>();
  hinge->anchor(Vec2{0, 0} - at);  // the anchor sits at the pin, in the bob's local space
  return *rb;
}

TEST_F(JointTest, HingePendulumSwingsWithTheExpectedPeriod) {
  const float length = 2;
  Rigidbody2D& bob = pendulum(length, 8);
  // Times at which the bob crosses the vertical going the same way.
  std::vector<float> crossings;
  float t = 0, lastX = bob.transform().position().x;
  for (int i = 0; i < 60 * 10; ++i) {
    frames(1);
    t += 1.0f / 60;
    float x = bob.transform().position().x;
    if (lastX > 0 && x <= 0) crossings.push_back(t - (1.0f / 60) * x / (x - lastX));
    lastX = x;
  }
  ASSERT_GE(crossings.size(), 3u);
  float period = (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
  float expected = 2 * kPi * std::sqrt(length / 9.81f);
  EXPECT_NEAR(period, expected, expected * 0.05f);
  // It hangs on its pin the whole time.
  EXPECT_NEAR(bob.transform().position().length(), length, 0.02f);
}

TEST_F(JointTest, HingeChainStaysLinkedWhileSwinging) {
  // Five links of 1 unit hanging down, each pinned at its top to the link above; the first to
  // the world at the origin.
  Rigidbody2D* above = nullptr;
  std::vector<Rigidbody2D*> links;
  for (int i = 0; i < 5; ++i) {
    Rigidbody2D& link = box({0, -0.5f - i * 1.0f}, "Link" + std::to_string(i), {0.1f, 1});
    auto* hinge = link.gameObject().addComponent<HingeJoint2D>();
    hinge->anchor({0, 0.5f});
    hinge->connectedBody(above);
    links.push_back(&link);
    above = &link;
  }
  seconds(1);
  EXPECT_NEAR(links.back()->transform().position().y, -4.5f, 0.02f) << "hangs still";
  links.back()->AddForce({20, 0}, ForceMode2D::Impulse);
  for (int i = 0; i < 3 * 60; ++i) {
    frames(1);
    Vec2 top = links[0]->transform().transformPoint({0, 0.5f});
    ASSERT_LT(top.length(), 0.03f) << "the first link left its pin";
    for (std::size_t k = 1; k < links.size(); ++k) {
      Vec2 upper = links[k - 1]->transform().transformPoint({0, -0.5f});
      Vec2 lower = links[k]->transform().transformPoint({0, 0.5f});
      ASSERT_LT(Vec2::distance(upper, lower), 0.05f) << "link " << k << " came loose";
    }
  }
  EXPECT_GT(std::abs(links.back()->transform().position().x), 0.01f) << "it did swing";
}

TEST_F(JointTest, LowBreakForceBreaksOnceAndReportsTheForce) {
  Rigidbody2D& rb = box({0, 0});
  auto* hinge = rb.gameObject().addComponent<HingeJoint2D>();
  hinge->breakForce(5);  // the box weighs 9.81 N
  auto* log = rb.gameObject().addComponent<EventLog>();
  frames(2);  // the first fixed step
  ASSERT_EQ(log->count("break"), 1);
  EXPECT_NEAR(log->breakForce, 9.81f, 0.5f);
  EXPECT_EQ(rb.gameObject().getComponent<HingeJoint2D>(), nullptr) << "a broken joint is removed";
  seconds(1);
  EXPECT_EQ(log->count("break"), 1);
  EXPECT_LT(rb.transform().position().y, -3) << "nothing holds the box any more";
}

TEST_F(JointTest, StrongJointHoldsAndReportsItsLoad) {
  Rigidbody2D& rb = box({0, 0});
  rb.mass(2);
  auto* hinge = rb.gameObject().addComponent<HingeJoint2D>();
  hinge->breakForce(1000000);
  auto* log = rb.gameObject().addComponent<EventLog>();
  seconds(1);
  EXPECT_EQ(log->count("break"), 0);
  EXPECT_NEAR(hinge->reactionForce().length(), 2 * 9.81f, 0.1f);
  EXPECT_NEAR(rb.transform().position().y, 0, 0.01f);
}

TEST_F(JointTest, DisabledJointLetsGo) {
  Rigidbody2D& rb = box({0, 0});
  auto* hinge = rb.gameObject().addComponent<HingeJoint2D>();
  seconds(0.5f);
  EXPECT_NEAR(rb.transform().position().y, 0, 0.01f);
  hinge->enabled(false);
  seconds(0.5f);
  EXPECT_FALSE(hinge->isSimulated());
  EXPECT_LT(rb.transform().position().y, -0.5f);
}

TEST_F(JointTest, JointStopsWhenItsConnectedBodyIsDestroyed) {
  Rigidbody2D& holder = box({0, 0}, "Holder");
  holder.bodyType(RigidbodyType2D::Static);
  Rigidbody2D& hanging = box({0, -1}, "Hanging");
  auto* hinge = hanging.gameObject().addComponent<HingeJoint2D>();
  hinge->anchor({0, 0.5f});
  hinge->connectedBody(&holder);
  seconds(0.5f);
  EXPECT_NEAR(hanging.transform().position().y, -1, 0.02f);
  destroy(holder.gameObject());
  seconds(0.5f);
  EXPECT_FALSE(hinge->isSimulated());
  EXPECT_LT(hanging.transform().position().y, -1.5f);
}

TEST_F(JointTest, HingeMotorTurnsTheBody) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& wheel = ball({0, 0}, 0.5f, "Wheel");
  auto* hinge = wheel.gameObject().addComponent<HingeJoint2D>();
  hinge->useMotor(true);
  hinge->motor({.motorSpeed = 90, .maxMotorTorque = 1000});
  seconds(1);
  EXPECT_NEAR(wheel.angularVelocity(), 90, 1);
  EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
  Rigidbody2D& bar = box({1, 0}, "Bar", {2, 0.1f});
  auto* hinge = bar.gameObject().addComponent<HingeJoint2D>();
  hinge->anchor({-1, 0});
  hinge->useLimits(true);
  hinge->limits({.min = -30, .max = 30});
  seconds(2);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1.5f);
  EXPECT_NEAR(bar.transform().rotation(), -30, 1.5f);
}

TEST_F(JointTest, SpringSettlesBelowItsRestDistance) {
  Rigidbody2D& weight = box({0, -2}, "Weight");
  auto* spring = weight.gameObject().addComponent<SpringJoint2D>();
  spring->connectedAnchor({0, 0});  // hung from the world origin
  spring->frequency(2);
  spring->dampingRatio(1);
  frames(2);
  EXPECT_NEAR(spring->distance(), 2, 1e-4f) << "rest distance taken from the pose";
  seconds(4);
  float stretch = -2 - weight.transform().position().y;
  // k = m (2 pi f)^2 = 157.9 N/m; the weight of 9.81 N stretches it by 0.062.
  EXPECT_NEAR(stretch, 9.81f / (1 * std::pow(2 * kPi * 2, 2.0f)), 0.01f);
}

TEST_F(JointTest, DistanceJointHoldsTheLength) {
  Rigidbody2D& weight = ball({1.5f, 0}, 0.1f, "Weight");
  // Tied to the world origin; the length is taken from the pose.
  weight.gameObject().addComponent<DistanceJoint2D>()->connectedAnchor({0, 0});
  seconds(3);
  EXPECT_NEAR(weight.transform().position().length(), 1.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {

// A plank pinned in its middle that starts kinematic: once switched to dynamic, a weight on one
// end must tip it.
TEST_F(PhysicsTest, HingedKinematicPlankTipsOnceDynamic) {
  Rigidbody2D& plank = box({0, 0}, "Plank", {4, 0.2f});
  plank.bodyType(RigidbodyType2D::Kinematic);
  plank.gameObject().addComponent<HingeJoint2D>();  // pinned to the world at its centre
  box({1.6f, 0.4f}, "Weight", {0.4f, 0.4f}).mass(5);
  seconds(0.5f);
  EXPECT_NEAR(plank.transform().rotation(), 0, 0.5f) << "kinematic: the weight cannot tip it";
  plank.bodyType(RigidbodyType2D::Dynamic);
  seconds(1.0f);
  EXPECT_LT(plank.transform().rotation(), -10.0f) << "dynamic: the weight tips it clockwise";
}

}  // namespace physics_test
