/*
 * Checks ropes made of short segments joined by hinges, from the plan on paper to their behaviour
 * under load. Tests of the plan call RopeBuilder::layout() and read lengths, angles and joints
 * without building objects. The others build a live rope through rope(), often pin a box to it
 * with weight(), and run frames to see it sag, tear or swing. Along a rope, a link joint sits on
 * the later segment and connects back to the one before, while the hang joints sit on the end
 * segments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rope_builder.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using Mode = RopeBuilder::OverflowMode;

class RopeTest : public PhysicsTest {
 protected:
  // Builds the rope on a detached object, as a file would, then puts it in the scene.
  GameObject& rope(const RopeBuilder::Description& d, Vec2 position = {0, 0}) {
    // The tag and position are set before the build because the segments take over the rope's tag.
    // Hanging comes last, once the rope is in the scene, since an end without a given body looks
    // for one lying under it.
    auto o = std::make_unique<GameObject>("Rope");
    o->tag("clickable");
    o->transform().position(position);
    RopeBuilder::build(*o, d);
    GameObject& live = SceneManager::activeScene().adopt(std::move(o));
    RopeBuilder::hangOnBodiesAtEnds(live);
    return live;
  }
  static Vec2 at(GameObject& o) { return o.transform().position().xy(); }
  // Where a joint holds its own object, in the world.
  static Vec2 pin(const HingeJoint2D& h) { return h.transform().transformPoint(h.anchor()); }
  static std::vector<HingeJoint2D*> hinges(GameObject& rope) {
    return rope.getComponentsInChildren<HingeJoint2D>(true);
  }
  // A box hung below a segment by a pin at the segment's centre.
  Rigidbody2D& weight(GameObject& segment, float mass, std::string name = "Weight") {
    // The box starts 0.6 below the segment's centre and its anchor is 0.6 above its own, so both
    // meet at the pin and the joint starts without a pull. The segment must have a Rigidbody2D to
    // connect to.
    Vec2 pin = at(segment);
    Rigidbody2D& w = box(pin - Vec2{0, 0.6f}, std::move(name), {0.4f, 0.4f});
    w.mass(mass);
    auto* hinge = w.gameObject().addComponent<HingeJoint2D>();
    hinge->anchor({0, 0.6f});
    hinge->connectedBody(segment.getComponent<Rigidbody2D>());
    return w;
  }
  static SpritePtr picture(int width, int height) {
    auto image = std::make_shared<Bitmap>(width, height);
    // At 100 pixels per unit, a 10 x 40 picture becomes a 0.1 x 0.4 sprite.
    return Sprite::fromImage(image, "link", 100);
  }
};

RopeBuilder::Description line(Vec2 from, Vec2 to) {
  RopeBuilder::Description d;
  d.nodes = {Vec3(from), Vec3(to)};
  return d;
}

TEST_F(RopeTest, OverflowModesSettleTheSegmentsOnTheLine) {
  struct Case {
    Mode mode;
    std::size_t count;
    float length;
    float endX;
  };
  // 1.1 units of line for segments 0.25 long: 4.4 segments' worth.
  const Case cases[] = {
      {Mode::Shrink, 5, 0.22f, 0.55f},
      {Mode::Stretch, 4, 0.275f, 0.55f},
      {Mode::Overlap, 5, 0.25f, 0.55f},
      {Mode::Cut, 4, 0.25f, 0.45f},
  };
  // Shrink fits five segments of 1.1 / 5 = 0.22, Stretch four of 1.1 / 4 = 0.275. Overlap keeps
  // five at 0.25 and moves them closer together. Cut keeps four at 0.25 and ends early, at -0.55 +
  // 1.0 = 0.45.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto d = line({-0.55f, 0}, {0.55f, 0});
    d.overflowMode = c.mode;
    auto plan = RopeBuilder::layout(d, {});
    ASSERT_EQ(plan.segments.size(), c.count);
    EXPECT_NEAR(plan.segments.front().length, c.length, 1e-4f);
    EXPECT_NEAR(plan.start.x, -0.55f, 1e-4f);
    EXPECT_NEAR(plan.end.x, c.endX, 1e-4f);
    ASSERT_EQ(plan.joints.size(), c.count - 1);
  }
  // A line that takes a whole number of segments gives the same rope in every mode.
  for (Mode m : {Mode::Shrink, Mode::Stretch, Mode::Overlap, Mode::Cut}) {
    auto d = line({-3, 0}, {3, 0});
    d.overflowMode = m;
    EXPECT_EQ(RopeBuilder::layout(d, {}).segments.size(), 24u);
  }
}

TEST_F(RopeTest, OverlappingSegmentsArePinnedInTheSharedStretchAndFollowCorners) {
  auto d = line({0, 0}, {1, 0});
  d.nodes.push_back({1, -1, 2});
  d.overlapFactor = 0.5f;
  d.segmentSize = {0.2f, 0.05f};
  auto plan = RopeBuilder::layout(d, {});
  // Steps of 0.1 along 2 units, the last segment whole: 19 segments.
  ASSERT_EQ(plan.segments.size(), 19u);
  // The first two segments span 0 to 0.2 and 0.1 to 0.3, so the middle of their shared stretch is
  // 0.15.
  EXPECT_NEAR(plan.joints[0].x, 0.15f, 1e-4f);
  EXPECT_NEAR(plan.segments.front().angle, 0, 1e-3f);
  EXPECT_NEAR(plan.segments.back().angle, -90, 1e-3f);
  // The last segment's centre is 0.9 of the way down the second leg, where z runs from 0 to 2.
  // Depth is interpolated but adds nothing to the rope's length.
  EXPECT_NEAR(plan.segments.back().z, 1.8f, 1e-3f);
  EXPECT_NEAR(plan.end.y, -1, 1e-4f);
}

TEST_F(RopeTest, ALineWithoutLengthBuildsNothingAndSaysSo) {
  testing_support::LogCapture log;
  auto d = line({1, 1}, {1, 1});
  // The whole path through rope() runs here, so hanging the ends must also cope with a rope that
  // has no segments.
  GameObject& r = rope(d);
  EXPECT_EQ(r.childCount(), 0u);
  EXPECT_TRUE(log.contains("two distinct nodes")) << log.joined();
}

TEST_F(RopeTest, ARopeBetweenTwoAnchorsSagsAndHoldsAWeight) {
  RopeBuilder::Description d;
  // Longer than the gap between its ends, so it hangs in a curve.
  d.nodes = {{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}};
  d.first.hang = d.last.hang = true;
  GameObject& r = rope(d, {0, 5});
  auto segs = RopeBuilder::segments(r);
  // The two legs measure 2 * sqrt(5) = 4.47 units, which takes 18 segments of about 0.25.
  ASSERT_EQ(segs.size(), 18u);
  for (GameObject* s : segs) {
    EXPECT_EQ(s->tag(), "clickable");
    EXPECT_NE(s->getComponent<Rigidbody2D>(), nullptr);
    EXPECT_NE(s->getComponent<BoxCollider2D>(), nullptr);
  }
  // One link between each pair of neighbours, plus a hang joint at each end.
  EXPECT_EQ(hinges(r).size(), segs.size() - 1 + 2);
  GameObject& middle = *segs[9];
  Rigidbody2D& w = weight(middle, 1);
  float lowest = 5;
  for (int f = 0; f < 240; ++f) {
    frames(1);
    lowest = std::min(lowest, w.transform().position().y);
  }
  // It comes to rest about where a rope of that length can reach, and never drops below.
  EXPECT_GT(lowest, 3.0f);
  // Each half is about 2.24 long and spans 2 sideways, so the middle can sink 1 below the anchors,
  // to y = 4. The weight hangs 0.6 lower, at about 3.4.
  EXPECT_NEAR(w.transform().position().y, 3.45f, 0.15f);
  EXPECT_LT(at(middle).y, 4.2f);
  // The first segment has no link of its own, so its only hinge is the one holding it to the
  // anchor.
  auto* anchorHang = segs.front()->getComponent<HingeJoint2D>();
  EXPECT_LT(Vec2::distance(pin(*anchorHang), {-2, 5}), 0.05f);
}

TEST_F(RopeTest, RemovingTheMiddleSegmentDropsTheWeightAndLeavesTwoHangingHalves) {
  for (bool destroyIt : {false, true}) {
    SCOPED_TRACE(destroyIt ? "destroyed" : "deactivated");
    RopeBuilder::Description d;
    d.nodes = {{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}};
    d.first.hang = d.last.hang = true;
    GameObject& r = rope(d, {0, 5});
    auto segs = RopeBuilder::segments(r);
    Rigidbody2D& w = weight(*segs[9], 1);
    seconds(2);
    float before = w.transform().position().y;
    if (destroyIt)
      destroy(*segs[9]);
    else
      segs[9]->setActive(false);  // what a tap does
    // The halves swing apart, each held by its anchor.
    float widest = 0;
    for (int f = 0; f < 180; ++f) {
      frames(1);
      widest = std::max(widest, Vec2::distance(at(*segs[8]), at(*segs[10])));
      // Segments 0 to 8 measure about 2.24 in all, so the free end cannot get farther than that
      // from its anchor while the joints hold. The bound of 2.4 leaves a little room for give.
      ASSERT_LT(Vec2::distance(at(*segs[8]), {-2, 5}), 2.4f) << f;
      ASSERT_LT(Vec2::distance(at(*segs[10]), {2, 5}), 2.4f) << f;
    }
    EXPECT_GT(widest, 1.5f);
    EXPECT_LT(w.transform().position().y, before - 20);
    EXPECT_LT(Vec2::distance(pin(*segs.front()->getComponent<HingeJoint2D>()), {-2, 5}), 0.05f);
    // Both objects are removed before the next round, so the second rope does not meet the first
    // one's remains.
    destroy(r);
    destroy(w.gameObject());
    frames(1);
  }
}

TEST_F(RopeTest, BreakableJointsGiveWayOnlyUnderAHeavyLoad) {
  struct Case {
    float mass;
    bool breaks;
  };
  // The weights pull with about 5 and 98 N against a limit of 30. The rope's own weight adds to
  // the load on the upper joints, but the light case stays well below the limit.
  for (Case c : {Case{0.5f, false}, Case{10, true}}) {
    SCOPED_TRACE(c.mass);
    auto d = line({0, 0}, {0, -2});
    d.first.hang = true;
    d.breakableJoints = true;
    d.breakForce = 30;
    GameObject& r = rope(d, {0, 5});
    auto segs = RopeBuilder::segments(r);
    std::size_t joints = hinges(r).size();
    for (HingeJoint2D* h : hinges(r))
      EXPECT_FLOAT_EQ(h->breakForce(), 30);
    Rigidbody2D& w = weight(*segs.back(), c.mass);
    seconds(2);
    // Only joints under the rope are counted, so the weight's own hinge does not affect the
    // result.
    EXPECT_EQ(hinges(r).size() < joints, c.breaks);
    if (c.breaks)
      EXPECT_LT(w.transform().position().y, -5);
    else
      EXPECT_GT(w.transform().position().y, 2);
    destroy(r);
    destroy(w.gameObject());
    frames(1);
  }
}

TEST_F(RopeTest, EndsHangOnTheGivenBodyOrOnTheBodyUnderThem) {
  Rigidbody2D& trolley = box({-2, 5}, "Trolley", {0.2f, 0.1f});
  trolley.bodyType(RigidbodyType2D::Kinematic);
  trolley.velocity({1, 0});
  Rigidbody2D& crate = box({2, 5}, "Crate", {0.4f, 0.4f});
  crate.mass(0.5f);
  auto d = line({-2, 0}, {2, 0});
  d.first = {.hang = true, .body = &trolley};
  d.last.hang = true;
  GameObject& r = rope(d, {0, 5});
  auto segs = RopeBuilder::segments(r);
  auto firstHang = segs.front()->getComponent<HingeJoint2D>();
  auto lastHangs = segs.back()->getComponents<HingeJoint2D>();
  // The last segment carries its link to the segment before it and then its hang joint, which is
  // why the hang is at index 1.
  ASSERT_EQ(lastHangs.size(), 2u);
  EXPECT_EQ(firstHang->connectedBody(), &trolley);
  EXPECT_EQ(lastHangs[1]->connectedBody(), &crate);

  seconds(1);
  // The rope is dragged along by its end and the crate swings below it.
  EXPECT_LT(Vec2::distance(pin(*firstHang), {-1, 5}), 0.05f);
  EXPECT_LT(Vec2::distance(pin(*lastHangs[1]), at(crate.gameObject())), 0.05f);
  EXPECT_LT(Vec2::distance(at(crate.gameObject()), {-1, 5}), 4.5f);
  EXPECT_LT(crate.transform().position().y, 4.5f);
}

TEST_F(RopeTest, AnEndOverNothingButItsOwnSegmentsHangsOnTheWorld) {
  auto d = line({0, 0}, {0, -1});
  d.first.hang = true;
  GameObject& r = rope(d, {0, 3});
  auto* hang = RopeBuilder::segments(r).front()->getComponent<HingeJoint2D>();
  // The end lies on the rope's own first segment, which must not be taken as the body to hang on.
  // A null connected body means the joint holds to a fixed point in the world.
  EXPECT_EQ(hang->connectedBody(), nullptr);
  seconds(1);
  EXPECT_TRUE(hang->isSimulated());
  EXPECT_NEAR(at(*RopeBuilder::segments(r).front()).y, 2.875f, 0.05f);
}

TEST_F(RopeTest, SegmentsCopyTheirTemplatesInSequenceAndRunAlongTheLongerSide) {
  // A tall link (0.1 x 0.4) and a wide one (0.3 x 0.1), kept hidden like scene prefabs.
  GameObject& tall = createObject("Tall");
  tall.addComponent<SpriteRenderer>()->setSprite(picture(10, 40));
  tall.tag("Untagged");
  tall.setActive(false);
  GameObject& wide = createObject("Wide");
  wide.addComponent<SpriteRenderer>()->setSprite(picture(30, 10));
  wide.addComponent<Rigidbody2D>()->mass(2);
  wide.setActive(false);

  auto d = line({-1, 0}, {1.1f, 0});
  d.segmentTemplates = {&tall, &wide};
  GameObject& r = rope(d, {0, 2});
  auto segs = RopeBuilder::segments(r);
  // 0.4 + 0.3 + 0.4 + 0.3 + 0.4 + 0.3 = 2.1.
  ASSERT_EQ(segs.size(), 6u);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    GameObject& s = *segs[i];
    bool isTall = i % 2 == 0;
    // The copies must be active although their templates are hidden, and carry the rope's tag.
    EXPECT_TRUE(s.activeSelf());
    EXPECT_EQ(s.tag(), "clickable");
    EXPECT_EQ(s.getComponent<SpriteRenderer>()->sprite->size().y, isTall ? 0.4f : 0.1f);
    // The tall link is turned so that its longer side follows the line. Its collider size is in
    // local units and stays 0.1 wide.
    EXPECT_NEAR(s.transform().rotation(), isTall ? -90 : 0, 1e-3f);
    EXPECT_FLOAT_EQ(s.getComponent<Rigidbody2D>()->mass(), isTall ? 0.1f : 2);
    Vec2 size = s.getComponent<BoxCollider2D>()->size();
    EXPECT_FLOAT_EQ(size.x, isTall ? 0.1f : 0.3f);
  }
  // Centres follow from the lengths before them: -1 + 0.4 / 2 = -0.8, then -1 + 0.4 + 0.3 / 2 =
  // -0.45.
  EXPECT_NEAR(at(*segs[0]).x, -0.8f, 1e-4f);
  EXPECT_NEAR(at(*segs[1]).x, -0.45f, 1e-4f);
  // A tap at a link finds that link.
  Collider2D* hit = Physics2D::OverlapPoint({-0.45f, 2});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), segs[1]);
}

TEST_F(RopeTest, RandomChoiceIsTheSameForTheSameSeed) {
  auto d = line({0, 0}, {6, 0});
  d.segmentsMode = RopeBuilder::SegmentsMode::Random;
  d.seed = 7;
  auto first = RopeBuilder::layout(d, {0.25f, 0.5f});
  auto again = RopeBuilder::layout(d, {0.25f, 0.5f});
  ASSERT_EQ(first.segments.size(), again.segments.size());
  int picksOfB = 0;
  for (std::size_t i = 0; i < first.segments.size(); ++i) {
    EXPECT_EQ(first.segments[i].templateIndex, again.segments[i].templateIndex);
    // The template index is 0 or 1 here, so the sum counts the picks of the second one. The bounds
    // below require both to be used.
    picksOfB += first.segments[i].templateIndex;
  }
  EXPECT_GT(picksOfB, 0);
  EXPECT_LT(picksOfB, static_cast<int>(first.segments.size()));
}

TEST_F(RopeTest, WithoutPhysicsTheSegmentsStayPutButCanStillBeTapped) {
  auto d = line({-1, 0}, {1, 0});
  d.withPhysics = false;
  GameObject& r = rope(d, {0, 1});
  auto segs = RopeBuilder::segments(r);
  ASSERT_EQ(segs.size(), 8u);
  EXPECT_TRUE(hinges(r).empty());
  EXPECT_EQ(segs[0]->getComponent<Rigidbody2D>(), nullptr);
  seconds(1);
  EXPECT_NEAR(at(*segs[0]).y, 1, 1e-5f);
  // Without a Rigidbody2D the segment still has its collider, which is enough for a point query to
  // find it.
  Collider2D* hit = Physics2D::OverlapPoint(at(*segs[3]));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), segs[3]);
}

TEST_F(RopeTest, ACopiedRopeKeepsItsSegmentsAndLinksThemToEachOther) {
  auto d = line({-1, 0}, {1, 0});
  d.first.hang = true;
  GameObject& r = rope(d, {0, 3});
  GameObject& copy = cloneObject(r);
  auto segs = RopeBuilder::segments(copy);
  ASSERT_EQ(segs.size(), RopeBuilder::segments(r).size());
  // Building again changes nothing.
  EXPECT_EQ(RopeBuilder::build(copy, d).size(), segs.size());
  EXPECT_EQ(copy.childCount(), segs.size());
  auto* link = segs[1]->getComponent<HingeJoint2D>();
  // The copied link must connect to the copied neighbour. A reference left on the original's
  // segment would tie the two ropes together.
  EXPECT_EQ(link->connectedBody(), segs[0]->getComponent<Rigidbody2D>());
}

}  // namespace
}  // namespace physics_test
