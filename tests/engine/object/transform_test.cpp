/*
 * Checks how poses pass down a hierarchy and how version stamps announce a change. The tests build
 * short chains of objects, alter a local value at one level and read the world pose further down.
 * They also take version() before a change and compare it afterwards: it must differ when the
 * object or a parent changed, and stay equal otherwise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/object/game_object.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using namespace engine;

class TransformTest : public testing_support::EngineTest {};

// The tolerance is absolute and per axis; it absorbs float rounding, such as the cosine of 90
// degrees not coming out as exactly zero.
bool near(Vec2 a, Vec2 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}

TEST_F(TransformTest, WorldPoseFollowsEveryChangeUpTheParents) {
  GameObject& a = createObject("a");
  GameObject& b = createObject("b", &a);
  GameObject& c = createObject("c", &b);
  b.transform().localPosition({1, 0, 0});
  c.transform().localPosition({1, 0, 2});
  EXPECT_TRUE(near(c.transform().position().xy(), {2, 0}));
  std::uint64_t v = c.transform().version();

  // The root's scale stretches both offsets below it: 2 * (1 + 1) = 4.
  a.transform().localScale({2, 2});
  EXPECT_NE(c.transform().version(), v);
  EXPECT_TRUE(near(c.transform().position().xy(), {4, 0}));
  // A quarter turn carries (4, 0) to (0, 4).
  a.transform().localRotation(90);
  EXPECT_TRUE(near(c.transform().position().xy(), {0, 4}));
  EXPECT_FLOAT_EQ(c.transform().rotation(), 90);
  EXPECT_TRUE(near(c.transform().lossyScale(), {2, 2}));
  a.transform().localPosition({0, 0, 1});
  // Depth simply adds up, 1 + 0 + 2 = 3, untouched by the root's scale of 2.
  EXPECT_FLOAT_EQ(c.transform().position().z, 3);
  // (0, 4) is where c itself stands, so in its own space that is the origin.
  EXPECT_TRUE(near(c.transform().inverseTransformPoint({0, 4}), {0, 0}));
}

TEST_F(TransformTest, ReparentingChangesTheVersionAndThePose) {
  GameObject& left = createObject("left");
  left.transform().localPosition({-5, 0, 0});
  GameObject& right = createObject("right");
  right.transform().localPosition({5, 0, 0});
  GameObject& o = createObject("o", &left);
  EXPECT_TRUE(near(o.transform().position().xy(), {-5, 0}));

  std::uint64_t v = o.transform().version();
  // With false the local position (0, 0) is kept, so the object jumps from -5 to 5 along with its
  // new parent.
  o.setParent(&right, false);
  EXPECT_NE(o.transform().version(), v);
  EXPECT_TRUE(near(o.transform().position().xy(), {5, 0}));

  v = o.transform().version();
  o.setParent(nullptr, false);
  EXPECT_NE(o.transform().version(), v);
  EXPECT_TRUE(near(o.transform().position().xy(), {0, 0}));

  // Here the local position gives way instead: standing at 0 under a parent at -5 makes it 5.
  o.setParent(&left, true);  // keeps where it stands
  EXPECT_TRUE(near(o.transform().position().xy(), {0, 0}));
  EXPECT_TRUE(near(o.transform().localPosition().xy(), {5, 0}));
}

TEST_F(TransformTest, VersionStaysWhileNothingMoves) {
  GameObject& a = createObject("a");
  GameObject& b = createObject("b", &a);
  b.transform().localPosition({1, 2, 0});
  // Neither reading the pose nor moving a sibling, which is not on the path from b up to its root,
  // may change this stamp.
  std::uint64_t v = b.transform().version();
  (void)b.transform().position();
  createObject("sibling", &a).transform().localPosition({3, 3, 0});
  EXPECT_EQ(b.transform().version(), v);
}

// A stamp cut to 32 bits comes round again after 2^32 changes, and a follower holding an old
// stamp would then take a moved pose for an unmoved one.
TEST_F(TransformTest, StampsKeepTheirFullWidth) {
  static_assert(
      std::is_same_v<decltype(std::declval<const Transform&>().version()), std::uint64_t>);
  static_assert(std::is_same_v<decltype(Transform::Placed::version), std::uint64_t>);
  GameObject& a = createObject("a");
  GameObject& b = createObject("b", &a);
  b.transform().localPosition({1, 0, 0});
  a.transform().localPosition({0, 1, 0});
  // a was changed after b, so its stamp is the newer one and b's version takes it over.
  EXPECT_EQ(b.transform().version(), a.transform().ownStamp()) << "the newest stamp up the parents";
  EXPECT_EQ(b.transform().placed().version, b.transform().version());
  // Setting the world pose stamps b itself, which makes its own stamp the newest on the path and
  // the one returned.
  Transform::Placed placed = b.transform().worldPose({3, 3}, 0);
  EXPECT_EQ(placed.version, b.transform().ownStamp());
}

}  // namespace
