/*
 * Checks that a Rope component turns its nodes and settings into a chain of hinged segments. Ropes
 * come from JSON text through read, from a level loaded into the scene, or from code. One read
 * from a file has its segments before it goes live, while one made in code gets them when the
 * scene adopts it. RopeBuilder::segments gives the links in order from the first node, and the
 * tests judge joints, sizes and places from that list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/rope.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/res/resources.hpp"
#include "tests/core/session/session_fixture.hpp"

namespace {

using engine::GameObject;
using engine::HingeJoint2D;
using engine::RopeBuilder;

class RopeFile : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    engine::Resources::addOverlayRoot(testing_support::testData("rope"));
  }
  // Builds an object tree that is not yet part of a scene and that the caller owns. Settings the
  // reader rejects give null; text that is not JSON makes the parser throw.
  static std::unique_ptr<GameObject> read(const char* text) {
    return engine::SceneFiles::buildObject(nlohmann::json::parse(text), "rope_test.json");
  }
};

// The pattern link has an id, which "#link" refers to, and is inactive. The nodes are relative to
// the bridge at (0, 2), so the rope runs from (-1, 2) to (1.1, 2).
constexpr const char* kBridge = R"({
  "name": "Level",
  "children": [
    {"name": "Link", "id": "link", "active": false, "tag": "Untagged",
     "components": [{"type": "SpriteRenderer", "sprite": "Sprites/link"}]},
    {"name": "Bridge", "tag": "clickable", "position": [0, 2],
     "components": [{"type": "Rope", "SegmentsPrefabs": ["#link"], "OverflowMode": "Stretch",
                     "bendLimit": 30, "BreakableJoints": true, "BreakForce": 250,
                     "HangFirstSegment": true, "FirstSegmentConnectionAnchor": [0, 0.1],
                     "nodes": [[-1, 0, 0], [1.1, 0, 0]]}]}
  ]
})";

TEST_F(RopeFile, ARopeIsBuiltFromItsSettingsWhileTheFileIsRead) {
  testing_support::LogCapture log;
  auto level = read(kBridge);
  ASSERT_NE(level, nullptr) << log.joined();
  // Before anything wakes, the segments are there for the hint index and the first tap.
  GameObject* bridge = level->findChild("Bridge");
  auto segs = RopeBuilder::segments(*bridge);
  // Links 0.4 long on 2.1 units, stretched: 5 of them, 0.42 each.
  ASSERT_EQ(segs.size(), 5u);
  EXPECT_EQ(bridge->childCount(), 5u);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    GameObject& s = *segs[i];
    // Name, tag and active state do not come from the pattern: that one is untagged and inactive,
    // while the segments carry the bridge's tag and are live.
    EXPECT_EQ(s.name(), "Segment " + std::to_string(i));
    EXPECT_EQ(s.tag(), "clickable");
    EXPECT_TRUE(s.activeSelf());
    // 2.1 / 5 = 0.42 for a link of 0.4 makes a scale of 1.05. The collider keeps its 0.4, since
    // the scale already stretches it.
    EXPECT_NEAR(s.transform().localScale().y, 1.05f, 1e-4f);
    EXPECT_FLOAT_EQ(s.getComponent<engine::BoxCollider2D>()->size().y, 0.4f);
    for (HingeJoint2D* h : s.getComponents<HingeJoint2D>())
      EXPECT_FLOAT_EQ(h->breakForce(), 250);
  }
  auto* link = segs[1]->getComponent<HingeJoint2D>();
  EXPECT_TRUE(link->useLimits());
  EXPECT_FLOAT_EQ(link->limits().min, -30);
  EXPECT_FLOAT_EQ(link->limits().max, 30);
  // The first link is pinned 0.1 above the rope's left end.
  auto* hang = segs[0]->getComponent<HingeJoint2D>();
  // The anchor is local to the segment, so it is turned into a world point first: node (-1, 0)
  // plus bridge (0, 2) plus anchor (0, 0.1) is (-1, 2.1).
  engine::Vec2 pin = segs[0]->transform().transformPoint(hang->anchor());
  EXPECT_NEAR(pin.x, -1, 1e-4f);
  EXPECT_NEAR(pin.y, 2.1f, 1e-4f);
  // The last link has its one hinge to the neighbour and no second one, as hanging the last
  // segment was not asked for.
  EXPECT_EQ(segs[4]->getComponents<HingeJoint2D>().size(), 1u);

  // Going live builds nothing more.
  GameObject& live = engine::SceneManager::activeScene().adopt(std::move(level));
  frames(2);
  EXPECT_EQ(live.findChild("Bridge")->childCount(), 5u);
}

TEST_F(RopeFile, DefaultsGiveAStraightSixUnitRope) {
  auto level = read(R"({"name": "Rope", "components": [{"type": "Rope"}]})");
  ASSERT_NE(level, nullptr);
  auto* rope = level->getComponent<Rope>();
  EXPECT_TRUE(rope->useBendLimit);
  EXPECT_EQ(rope->bendLimit, 45);
  EXPECT_FLOAT_EQ(rope->BreakForce, 100);
  EXPECT_TRUE(rope->WithPhysics);
  auto segs = RopeBuilder::segments(*level);
  ASSERT_EQ(segs.size(), 24u);
  // 24 links on 6 units are 0.25 each, so the first centre lies at -3 + 0.125 = -2.875.
  EXPECT_NEAR(segs.front()->transform().position().x, -2.875f, 1e-4f);
  EXPECT_EQ(segs.front()->getComponent<HingeJoint2D>(), nullptr);  // not hung
  // BreakForce has a default of 100, but as the text does not ask for BreakableJoints the hinges
  // cannot break.
  EXPECT_EQ(segs[1]->getComponent<HingeJoint2D>()->breakForce(),
            std::numeric_limits<float>::infinity());
}

TEST_F(RopeFile, AnUnknownModeIsReportedWithTheField) {
  testing_support::LogCapture log;
  auto level = read(R"({"name": "Rope", "components": [{"type": "Rope", "OverflowMode": "Tie"}]})");
  EXPECT_EQ(level, nullptr);
  EXPECT_TRUE(log.contains("Rope.OverflowMode: no member named \"Tie\"")) << log.joined();
}

TEST_F(RopeFile, TappingALinkCutsTheRopeAndDropsTheCrate) {
  load("rope_cut");
  GameObject& rope = object("sprites/Rope");
  auto segs = RopeBuilder::segments(rope);
  ASSERT_EQ(segs.size(), 5u);
  GameObject& crate = object("sprites/Crate");
  runUntil(1.0f);
  // Hung on the crate under its lower end, held by the ceiling at the upper.
  auto hangs = segs.back()->getComponents<HingeJoint2D>();
  ASSERT_EQ(hangs.size(), 2u);
  // The order of the hinges matters here: the second is the one that holds the crate.
  EXPECT_EQ(hangs[1]->connectedBody(), crate.getComponent<engine::Rigidbody2D>());
  // A hinge without a connected body is pinned to the world, here to the ceiling's place.
  EXPECT_EQ(segs.front()->getComponent<HingeJoint2D>()->connectedBody(), nullptr);
  EXPECT_NEAR(crate.transform().position().y, 1, 0.1f);

  tap({0, 2});  // the middle link
  EXPECT_FALSE(segs[2]->activeSelf());
  EXPECT_TRUE(segs[1]->activeSelf());
  runUntil(2.5f);
  EXPECT_LT(crate.transform().position().y, -3);
  // The upper part still hangs from the ceiling.
  EXPECT_NEAR(segs[0]->transform().position().y, 2.8f, 0.1f);
}

// The settings have to be in place before adopt, which wakes the rope and builds it. One unit
// gives four links of 0.25, and without physics their colliders are triggers.
TEST_F(RopeFile, ARopeMadeInCodeIsBuiltWhenItWakes) {
  auto made = std::make_unique<GameObject>("Made");
  auto* rope = made->addComponent<Rope>();
  rope->nodes = {{0, 0, 0}, {1, 0, 0}};
  rope->WithPhysics = false;
  EXPECT_FALSE(RopeBuilder::hasSegments(*made));
  GameObject& live = engine::SceneManager::activeScene().adopt(std::move(made));
  auto segs = RopeBuilder::segments(live);
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_TRUE(segs[0]->getComponent<engine::BoxCollider2D>()->isTrigger());
}

}  // namespace
