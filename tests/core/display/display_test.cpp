/*
 * Checks the small display components on scenes built by hand: scrolling strips, a timed
 * destroyer, and helpers that size, order or follow other objects. Strips are made by strip(),
 * moved through position() or by the parallax component, and read back with xs() as local x
 * values. The other components do their work in the frames the fixture runs, so those tests set
 * the objects up, run frames, then look at the results.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/display/destroy_on_time.hpp"
#include "core/display/follow.hpp"
#include "core/display/line_layer.hpp"
#include "core/display/spring_collier.hpp"
#include "core/display/sprite_cycle.hpp"
#include "core/display/sprite_cycle_parallax.hpp"
#include "core/display/tile_content.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// A sprite of the given width in world units (its picture is not needed).
engine::SpritePtr sized(float width) {
  // The rect is in pixels, at 100 to a world unit: a width of 4 makes a rect 400 wide, and three
  // such pieces make a strip 12 long.
  auto s = std::make_shared<engine::Sprite>();
  s->rect = {0, 0, width * 100, 100};
  return s;
}

// A strip of `count` pieces of `width` under one object, not yet laid out.
SpriteCycle& strip(int count, float width) {
  engine::GameObject& root = engine::createObject("Strip");
  std::vector<engine::Ref<engine::SpriteRenderer>> pieces;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& piece = engine::createObject("Piece", &root);
    auto* r = piece.addComponent<engine::SpriteRenderer>();
    r->sprite = sized(width);
    pieces.emplace_back(r);
  }
  auto* cycle = root.addComponent<SpriteCycle>();
  // The order of this list is the order of the pieces from left to right.
  cycle->spriteRenderers = pieces;
  return *cycle;
}

// The local x of the pieces in list order, so a wrapped piece shows as a jump in value and not as
// a change of place.
std::vector<float> xs(const SpriteCycle& cycle) {
  std::vector<float> out;
  for (auto& r : cycle.spriteRenderers)
    out.push_back(r->transform().localPosition().x);
  return out;
}

}  // namespace

using Display = testing_support::EngineTest;

TEST_F(Display, AStripWrapsItsPiecesRoundAsItScrolls) {
  struct Case {
    float position, offset, scaleX;
    std::vector<float> expected;
  };
  // With three pieces of 4 the layout repeats every 12: position 13 puts the first piece at 1, and
  // -13 puts it at -1. At -5 the first piece would stand at -5, so it moves on by 12 to 7. An
  // offset of 0.5 takes 6 off each place, turning 1, 5, 9 into -5, -1, 3.
  const Case cases[] = {
      {0, 0, 1, {0, 4, 8}},       {13, 0, 1, {1, 5, 9}}, {-13, 0, 1, {-1, 3, 7}},
      {-5, 0, 1, {7, -1, 3}},      // the first piece has left on the left: round to the right
      {13, 0.5f, 1, {-5, -1, 3}},  // shifted left by half the strip
      {26, 0, 2, {1, 5, 9}},       // a strip scaled 2x scrolls half as far in its own units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    SpriteCycle& cycle = strip(3, 4);
    cycle.transform().localScale({c.scaleX, 1});
    // The offset is a plain field, so it is set before position(), which lays the pieces out at
    // once without a frame.
    cycle.offset = c.offset;
    cycle.position(c.position);
    EXPECT_FLOAT_EQ(cycle.totalWidth, 12);
    // The position reads back in the strip's own units and unwrapped: 26 at scale 2 gives 13, not
    // 1.
    EXPECT_FLOAT_EQ(cycle.position(), c.position / c.scaleX);
    std::vector<float> at = xs(cycle);
    ASSERT_EQ(at.size(), c.expected.size());
    for (std::size_t i = 0; i < at.size(); ++i)
      EXPECT_NEAR(at[i], c.expected[i], 1e-4f) << i;
  }
}

TEST_F(Display, AParallaxStripFollowsTheCameraByItsFactors) {
  engine::GameObject& cameraObject = engine::createObject("Main Camera");
  cameraObject.tag("MainCamera");
  cameraObject.addComponent<engine::Camera>();
  SpriteCycle& cycle = strip(3, 4);
  auto* parallax = cycle.gameObject().addComponent<SpriteCycleParallax>();
  parallax->factor = {-0.5f, 0.25f};
  // This frame lets the component find the camera by itself; the test never sets the target.
  frames(1);
  ASSERT_TRUE(parallax->target);
  cameraObject.transform().position(engine::Vec3{26, 4, -10});
  frames(1);
  // The camera's x of 26 times -0.5 gives -13, the same layout as in the strip test; its y of 4
  // times 0.25 lifts the whole strip by 1.
  EXPECT_FLOAT_EQ(cycle.position(), -13);
  EXPECT_EQ(xs(cycle), (std::vector<float>{-1, 3, 7}));
  EXPECT_FLOAT_EQ(cycle.transform().localPosition().y, 1);
}

TEST_F(Display, DestroyOnTimeCountsRealTimeWhenAsked) {
  // Held through a Ref, which turns false once the object is destroyed, so it can still be asked
  // afterwards.
  engine::Ref<engine::GameObject> realTimed(&engine::createObject("Real"));
  auto* real = realTimed->addComponent<DestroyOnTime>();
  real->time = 0.5f;
  real->inDependenceTimeScale = true;
  engine::Ref<engine::GameObject> gameTimed(&engine::createObject("Game"));
  gameTimed->addComponent<DestroyOnTime>()->time = 0.5f;
  frames(1);
  // A dialog stops game time.
  engine::Time::timeScale(0);
  // Forty frames outlast the half second in real time, while the game clock stands still and keeps
  // the second object alive.
  frames(40);
  EXPECT_FALSE(realTimed);
  EXPECT_TRUE(gameTimed);
  engine::Time::timeScale(1);
  frames(40);
  EXPECT_FALSE(gameTimed);
}

TEST_F(Display, SmallHelpersPlaceSizeAndOrderTheirObjects) {
  // Fill the parent, inset and drawn above it.
  engine::GameObject& frame = engine::createObject("Frame");
  auto* outer = frame.addComponent<engine::SpriteRenderer>();
  outer->sprite = sized(2);
  outer->drawMode = engine::SpriteDrawMode::Sliced;
  outer->size = {2, 1.5f};
  outer->sortingOrder = 4;
  engine::GameObject& content = engine::createObject("Content", &frame);
  auto* inner = content.addComponent<engine::SpriteRenderer>();
  inner->sprite = sized(1);
  content.addComponent<TileContent>();
  // A line put at its order.
  engine::GameObject& string = engine::createObject("String");
  auto* line = string.addComponent<engine::LineRenderer>();
  string.addComponent<LineLayer>()->sortingOrder = 12;
  // A follower and a stretched spring.
  engine::GameObject& leader = engine::createObject("Leader");
  engine::GameObject& follower = engine::createObject("Follower");
  auto* follow = follower.addComponent<Follow>();
  follow->target = &leader;
  follow->offset = {0, 1, 0};
  engine::GameObject& coil = engine::createObject("Coil");
  coil.addComponent<SpringCollier>()->anchor = &leader;
  coil.transform().localScale({1, 0.5f});
  leader.transform().position(engine::Vec2{3, 4});
  frames(1);
  // The content takes the frame's size less 0.2 each way, 2 by 1.5 giving 1.8 by 1.3, and the
  // frame's order plus one.
  EXPECT_NEAR(inner->size.x, 1.8f, 1e-5f);
  EXPECT_NEAR(inner->size.y, 1.3f, 1e-5f);
  EXPECT_EQ(inner->sortingOrder, 5);
  EXPECT_EQ(line->sortingOrder, 12);
  EXPECT_EQ(follower.transform().position(), (engine::Vec3{3, 5, 0}));
  // The coil stands at the origin and its anchor at (3, 4), so its x scale becomes the distance,
  // 5; its y scale is left alone.
  EXPECT_FLOAT_EQ(coil.transform().localScale().x, 5);
  EXPECT_FLOAT_EQ(coil.transform().localScale().y, 0.5f);
  // The follower keeps up after the leader moves again.
  leader.transform().position(engine::Vec2{-1, 0});
  frames(1);
  EXPECT_EQ(follower.transform().position(), (engine::Vec3{-1, 1, 0}));
}
