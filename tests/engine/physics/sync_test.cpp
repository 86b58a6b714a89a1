#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// The world is only brought up to date for what moved; these check that every way of moving
// an object still reaches the simulation.
class SyncTest : public PhysicsTest {
 protected:
  // A fixed 1 x 1 box without a body of its own, under the given parent.
  Collider2D& fixedBox(const std::string& name, GameObject* parent, Vec2 local) {
    GameObject& o = createObject(name, parent);
    o.transform().localPosition({local.x, local.y, 0});
    auto* c = o.addComponent<BoxCollider2D>();
    c->size({1, 1});
    return *c;
  }
  static bool hitAt(Vec2 p, const Collider2D& c) { return Physics2D::OverlapPoint(p) == &c; }
};

TEST_F(SyncTest, UnmovedCollidersStayAndMovedOnesFollow) {
  GameObject& holder = createObject("holder");
  Collider2D& still = fixedBox("still", &holder, {-5, 0});
  Collider2D& moved = fixedBox("moved", &holder, {5, 0});
  frames(2);
  ASSERT_TRUE(hitAt({-5, 0}, still));
  ASSERT_TRUE(hitAt({5, 0}, moved));

  struct Move {
    const char* what;
    void (*apply)(GameObject& holder, Collider2D& moved);
    Vec2 expected;  // where `moved` is found afterwards
  };
  const Move steps[] = {
      {"own pose set",
       [](GameObject&, Collider2D& c) {
         c.transform().position(Vec2{5, 3});
       },
       {5, 3}},
      {"parent moved",
       [](GameObject& h, Collider2D&) {
         h.transform().localPosition({0, -2, 0});
       },
       {5, 1}},
      {"parent turned half round",
       [](GameObject& h, Collider2D&) { h.transform().localRotation(180); },
       {-5, -5}},
  };
  for (const Move& m : steps) {
    SCOPED_TRACE(m.what);
    m.apply(holder, moved);
    frames(1);
    EXPECT_TRUE(hitAt(m.expected, moved));
  }
  // The unmoved sibling under the turned parent moved too.
  EXPECT_TRUE(hitAt({5, -2}, still));
}

TEST_F(SyncTest, SettingsChangedWhileNothingMovesReachTheNextQuery) {
  Collider2D& still = fixedBox("still", nullptr, {0, 0});
  Rigidbody2D& body = box({5, 0}, "Body");
  body.bodyType(RigidbodyType2D::Kinematic);
  frames(2);
  auto* boxShape = dynamic_cast<BoxCollider2D*>(&still);
  ASSERT_NE(boxShape, nullptr);
  Collider2D* bodyShape = body.gameObject().getComponent<Collider2D>();
  ASSERT_NE(bodyShape, nullptr);

  struct Change {
    const char* what;
    void (*apply)(BoxCollider2D& still, Rigidbody2D& body);
    Vec2 probe;
    bool stillThere;  // whether `still` is found at the probe
  };
  const Change changes[] = {
      {"resized",
       [](BoxCollider2D& c, Rigidbody2D&) {
         c.size({3, 1});
       },
       {1.2f, 0},
       true},
      {"switched off", [](BoxCollider2D& c, Rigidbody2D&) { c.enabled(false); }, {0, 0}, false},
      {"switched on", [](BoxCollider2D& c, Rigidbody2D&) { c.enabled(true); }, {0, 0}, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(*boxShape, body);
    EXPECT_EQ(hitAt(c.probe, still), c.stillThere);  // no frame in between
  }
  body.simulated(false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  body.simulated(true);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), bodyShape);
}

TEST_F(SyncTest, ReparentingWithoutKeepingThePoseMovesTheShapes) {
  GameObject& left = createObject("left");
  left.transform().localPosition({-6, 0, 0});
  GameObject& right = createObject("right");
  right.transform().localPosition({6, 0, 0});
  Collider2D& c = fixedBox("box", &left, {0, 2});
  frames(1);
  ASSERT_TRUE(hitAt({-6, 2}, c));
  c.gameObject().setParent(&right, false);
  frames(1);
  EXPECT_TRUE(hitAt({6, 2}, c));
  EXPECT_EQ(Physics2D::OverlapPoint({-6, 2}), nullptr);
}

TEST_F(SyncTest, OnlyMovesOfPhysicsObjectsAndTheirParentsMakeASync) {
  GameObject& holder = createObject("holder");
  Collider2D& c = fixedBox("box", &holder, {0, 0});
  GameObject& spark = createObject("spark");  // no physics in it or below it
  frames(2);
  const PhysicsWorld& world = PhysicsWorld::instance();
  std::uint64_t before = world.fullSyncs();
  for (int i = 0; i < 10; ++i) {
    spark.transform().localPosition({static_cast<float>(i), 0, 0});
    frames(1);
    ASSERT_TRUE(hitAt({0, 0}, c));
  }
  EXPECT_EQ(world.fullSyncs(), before);

  // A parent gained after the box was first placed counts as soon as the box is under it.
  GameObject& carrier = createObject("carrier");
  holder.setParent(&carrier, false);
  Physics2D::syncTransforms();
  carrier.transform().localPosition({0, 4, 0});
  EXPECT_TRUE(hitAt({0, 4}, c));  // no frame in between
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(SyncTest, MovesAloneReachOnlyTheMovedAndAFreedMoverIsForgotten) {
  Collider2D& carried = fixedBox("carried", nullptr, {0, 0});
  Collider2D& doomed = fixedBox("doomed", nullptr, {4, 0});
  Rigidbody2D& body = box({-4, 0}, "body");
  body.bodyType(RigidbodyType2D::Kinematic);
  frames(2);
  const PhysicsWorld& world = PhysicsWorld::instance();
  std::uint64_t before = world.fullSyncs();
  for (int i = 1; i <= 3; ++i) {
    carried.transform().localPosition({0, static_cast<float>(i), 0});
    body.transform().position(Vec2{-4, static_cast<float>(i)});
    frames(1);
    EXPECT_TRUE(hitAt({0, static_cast<float>(i)}, carried));
    EXPECT_NEAR(body.position().y, static_cast<float>(i), 1e-4f);
  }
  EXPECT_EQ(world.fullSyncs(), before);
  EXPECT_TRUE(hitAt({4, 0}, doomed));

  // Moved, then freed before any sync looked at the move.
  doomed.transform().localPosition({4, 2, 0});
  destroy(doomed.gameObject());
  frames(2);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 2}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
}

TEST_F(SyncTest, BodyMovedByHandJumpsAndARestingOneKeepsItsPose) {
  ground({0, -0.5f});
  Rigidbody2D& resting = box({-3, 0.5f}, "resting");
  Rigidbody2D& carried = box({3, 0.5f}, "carried");
  seconds(2);  // both settle and fall asleep
  Vec2 before = resting.transform().position().xy();
  carried.transform().position(Vec2{3, 4});
  frames(2);  // at least one physics step
  ASSERT_TRUE(carried.hasBody());
  EXPECT_NEAR(carried.worldCenterOfMass().y, 4, 0.1f);
  EXPECT_TRUE(carried.isAwake());
  EXPECT_EQ(resting.transform().position().xy(), before);
  seconds(2);
  EXPECT_NEAR(carried.position().y, 0.5f, 0.05f);  // fell back onto the ground
}

TEST_F(SyncTest, ChildBodyUnderAMovedParentIsPutBackWhereItsBodyIs) {
  // A body follows its simulation, not its parent: moving the parent of a sleeping body by
  // hand moves the transform, which the body then takes over as a jump.
  ground({0, -0.5f});
  GameObject& parent = createObject("parent");
  Rigidbody2D& child = box({0, 0.5f}, "child");
  child.gameObject().setParent(&parent);
  seconds(2);
  parent.transform().localPosition({2, 0, 0});
  frames(1);
  EXPECT_NEAR(child.position().x, 2, 0.05f);
  EXPECT_NEAR(child.transform().position().x, 2, 0.05f);
}

TEST_F(SyncTest, StepObserverSeesEachStepsWorldBeforeAndAfterBox2DStepsIt) {
  ground({0, -0.5f});
  Rigidbody2D& carried = box({3, 0.5f}, "carried");
  seconds(1);
  using Moment = PhysicsWorld::StepMoment;
  std::vector<float> before, after;  // the carried box's height, as each step finds and leaves it
  PhysicsWorld::instance().observeSteps([&](const b2World& world, Moment moment) {
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody)
        (moment == Moment::before ? before : after).push_back(b->GetPosition().y);
  });
  carried.transform().position(Vec2{3, 4});
  frames(6);  // 0.1 s: five fixed steps
  carried.transform().position(Vec2{3, 6});
  frames(2);  // one more
  PhysicsWorld::instance().observeSteps(nullptr);
  frames(6);
  ASSERT_EQ(before.size(), 6u);
  ASSERT_EQ(after.size(), 6u);
  EXPECT_FLOAT_EQ(before.front(), 4);  // the jump came before the first step
  EXPECT_LT(after.front(), 4);         // which let it fall
  for (std::size_t i = 0; i + 2 < before.size(); ++i)
    EXPECT_FLOAT_EQ(before[i + 1], after[i]) << "nothing moved it between steps " << i;
  EXPECT_FLOAT_EQ(before.back(), 6);  // a jump shows between one step's end and the next
}

}  // namespace
}  // namespace physics_test
