/*
 * Checks which colliders a point or a line finds, in what order, and how shape, scale, rotation
 * and movement by hand change the answer. The point tests build a small scene and turn the hits
 * into names through namesAt(), which keeps their order. The last test runs the same casts through
 * the whole PhysicsWorld and through a gathered area, then changes the world to see that the
 * gathered casts keep up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/edge_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using QueryTest = PhysicsTest;

std::vector<std::string> namesAt(Vec2 point) {
  std::vector<std::string> out;
  for (Collider2D* c : Physics2D::OverlapPointAll(point))
    out.push_back(c->gameObject().name());
  return out;
}

// All four 2 x 2 boxes cover (0.2, 0), as their centres run only from x = 0 to 0.3. Depth sets the
// order: Front at z = -1 is nearest, Back at 1 farthest. Middle and Late share z = 0, so the newer
// one, Late, comes before Middle.
void stack() {
  const char* names[] = {"Back", "Front", "Middle", "Late"};
  const float zs[] = {1, -1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    GameObject& o = createObject(names[i]);
    o.transform().position(Vec3(0.1f * i, 0, zs[i]));
    o.addComponent<BoxCollider2D>()->size({2, 2});
  }
}

TEST_F(QueryTest, PointQueryOrderIsNearestFirstThenNewestAndRepeats) {
  stack();
  auto first = namesAt({0.2f, 0});
  EXPECT_EQ(first, (std::vector<std::string>{"Front", "Late", "Middle", "Back"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject().name(), "Front");
  EXPECT_TRUE(namesAt({5, 5}).empty());

  Runtime::reset();
  stack();
  frames(10);
  EXPECT_EQ(namesAt({0.2f, 0}), first) << "same scene, same order";
}

TEST_F(QueryTest, QueriesSkipInactiveAndOptionallyTriggers) {
  stack();
  GameObject::find("Front")->setActive(false);
  GameObject::find("Middle")->getComponent<BoxCollider2D>()->isTrigger(true);
  EXPECT_EQ(namesAt({0.2f, 0}), (std::vector<std::string>{"Late", "Middle", "Back"}));
  Physics2D::queriesHitTriggers(false);
  EXPECT_EQ(namesAt({0.2f, 0}), (std::vector<std::string>{"Late", "Back"}));
}

TEST_F(QueryTest, ObjectMovedByHandIsFoundAtItsNewPlace) {
  stack();
  GameObject& late = *GameObject::find("Late");
  // No frame runs between the move and the query, so the query itself has to pick up the new
  // transform.
  late.transform().position(Vec2{10, 0});
  EXPECT_EQ(namesAt({10, 0}), (std::vector<std::string>{"Late"}));
}

struct ShapeCase {
  const char* name;
  void (*make)(GameObject&);
  Vec2 inside;
  Vec2 outside;
};

// The outside points of the circle and the capsule still lie in their bounding boxes, so a box
// test alone would fail. For the circle, (0.8, 0.8) is 1.13 from the centre against a radius of 1.
// For the capsule, (0.45, 1.45) is 0.64 from the cap centre (0, 1) against 0.5.
const ShapeCase kShapes[] = {
    {"box with offset",
     [](GameObject& o) {
       auto* b = o.addComponent<BoxCollider2D>();
       b->size({2, 1});
       b->offset({1, 0});
     },
     {1.9f, 0.4f},
     {-0.1f, 0}},
    {"circle",
     [](GameObject& o) { o.addComponent<CircleCollider2D>()->radius(1); },
     {0.6f, 0.6f},
     {0.8f, 0.8f}},
    {"vertical capsule",
     [](GameObject& o) {
       o.addComponent<CapsuleCollider2D>()->size({1, 3});
     },
     {0, 1.45f},
     {0.45f, 1.45f}},
    {"concave polygon",
     [](GameObject& o) {
       // An L: the notch at the upper right is outside.
       o.addComponent<PolygonCollider2D>()->points(
           {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
     },
     {0.5f, 1.5f},
     {1.5f, 1.5f}},
};

TEST_F(QueryTest, EachShapeCoversItsArea) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    Runtime::reset();
    GameObject& o = createObject(c.name);
    c.make(o);
    EXPECT_EQ(namesAt(c.inside), (std::vector<std::string>{c.name}));
    EXPECT_TRUE(namesAt(c.outside).empty());
  }
}

TEST_F(QueryTest, ScaleAndRotationOfTheObjectApply) {
  GameObject& o = createObject("Plank");
  o.transform().localScale({4, 1});
  // The quarter turn puts the long side on world y: the plank reaches 2 up and down but only 0.5
  // sideways.
  o.transform().rotation(90);
  o.addComponent<BoxCollider2D>();  // 1 x 1, scaled to 4 x 1, standing upright
  EXPECT_EQ(namesAt({0, 1.9f}).size(), 1u);
  EXPECT_TRUE(namesAt({1.9f, 0}).empty());
}

TEST_F(QueryTest, EdgeStopsABallButHasNoInside) {
  GameObject& line = createObject("Line");
  line.addComponent<EdgeCollider2D>()->points({{-2, 0}, {0, -0.5f}, {2, 0}});
  Rigidbody2D& rb = ball({0, 2});
  seconds(2);
  // The dip is at y = -0.5 and the ball's radius is 0.25, so its centre settles near -0.25.
  EXPECT_NEAR(rb.transform().position().y, -0.25f, 0.05f) << "rests in the dip of the line";
  EXPECT_TRUE(namesAt({-1, -0.25f}).empty()) << "a point on the line hits nothing";
}

// Casts gathered for one area answer exactly what a cast through the whole world answers.
TEST_F(QueryTest, AreaCastsAnswerAsTheWorldDoes) {
  ground({0, 0}, {6, 1}, "Floor");
  box({-1.5f, 2}, "Box");
  ball({1.5f, 2}, 0.5f, "Ball");
  GameObject& line = createObject("Line");
  line.addComponent<EdgeCollider2D>()->points({{-3, 4}, {0, 3.5f}, {3, 4}});
  GameObject& zone = ground({0, 2}, {1, 1}, "Zone");
  zone.getComponent<BoxCollider2D>()->isTrigger(true);
  PhysicsWorld& world = PhysicsWorld::instance();
  PhysicsWorld::AreaCasts casts;
  world.gatherArea({-4, -1}, {4, 5}, false, casts);

  struct Case {
    Vec2 from, to;
  } cases[] = {
      {{-1.5f, 3}, {-1.5f, 1}},       // down onto the box
      {{1.5f, 3}, {1.5f, 0}},         // onto the ball
      {{0, 3}, {0, 0}},               // through the trigger onto the floor
      {{0, 3}, {0, 4.5f}},            // up into the edge chain's middle
      {{2.5f, 4.5f}, {2.5f, 3.5f}},   // onto the chain's second piece
      {{-3.5f, 2}, {3.5f, 2}},        // across: the box is first
      {{3.5f, 2}, {-3.5f, 2}},        // and back: the ball is first
      {{-3.5f, 4.8f}, {3.5f, 4.8f}},  // over everything
      {{0.5f, 0.2f}, {0.5f, 0.2f}},   // no length
  };
  for (const Case& c : cases) {
    auto world_hit = world.linecast(c.from, c.to, false);
    auto area_hit = casts.linecast(c.from, c.to);
    ASSERT_EQ(world_hit.has_value(), area_hit.has_value()) << c.from.x << "," << c.from.y;
    if (!world_hit) continue;
    EXPECT_EQ(area_hit->collider, world_hit->collider);
    // Compared exactly, without a tolerance: both paths must compute the same hit, not just a
    // similar one.
    EXPECT_EQ(area_hit->point, world_hit->point);
    EXPECT_EQ(area_hit->normal, world_hit->normal);
    EXPECT_EQ(area_hit->fraction, world_hit->fraction);
  }
  EXPECT_EQ(casts.linecast({0, 3}, {0, 0})->collider->gameObject().name(), "Floor");

  // Outside the area, and after the world moved on, the whole world answers.
  EXPECT_EQ(casts.linecast({-6, 2}, {3.5f, 2})->collider->gameObject().name(), "Box");
  // Late spans y = 2.7 to 3.7 and was not there when the area was gathered. Casts still using the
  // old gathering would report Line, whose middle is at 3.5.
  box({0, 3.2f}, "Late");
  frames(1);
  EXPECT_EQ(casts.linecast({0, 4.9f}, {0, 0})->collider->gameObject().name(), "Late");
}

}  // namespace
}  // namespace physics_test
