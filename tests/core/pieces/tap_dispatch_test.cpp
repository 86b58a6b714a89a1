/*
 * Sends taps and drags at fixed points of one scene and checks how they are dispatched: which
 * object is removed, which sound plays, who is notified and when a tap counts as useless. The
 * fixture adds its own listener to the dispatcher, so tests compare logged names with the state of
 * the objects. Draggable pieces are tested through the same pointer helpers, and their track
 * projection also directly, without a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/adhesive_trigger.hpp"
#include "core/c_rotate.hpp"
#include "core/click_and_move.hpp"
#include "core/click_dismiss.hpp"
#include "core/useless_click_hint.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/core/session/session_fixture.hpp"

namespace {

// Records every object the dispatcher reports.
struct DismissLog {
  // Names are copied, so the log can still be compared after an object is gone; a null object is
  // logged as "?".
  std::vector<std::string> names;
  void onDismiss(engine::GameObject* obj) { names.push_back(obj ? obj->name() : "?"); }
};

}  // namespace

class TapDispatch : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    load("pieces");
    frames(1);
    dispatcher = engine::findObjectOfType<ClickDismiss>();
    dispatcher->onDismiss.add(engine::Delegate<void(engine::GameObject*)>::bindCallable(
        this, 1, [this](engine::GameObject* o) { log.onDismiss(o); }));
  }
  ClickDismiss* dispatcher = nullptr;
  DismissLog log;
};

TEST_F(TapDispatch, OnlyTheFirstHitOfTheQueryIsRemoved) {
  // The expected order comes from the physics query itself, so the test holds whichever of the two
  // overlapping objects is listed first.
  auto hits = engine::Physics2D::OverlapPointAll({-3, 0});
  ASSERT_EQ(hits.size(), 2u);
  std::string first = hits.front()->gameObject().name();
  std::string second = hits.back()->gameObject().name();
  tap({-3, 0});
  // Removal shows as an inactive object, not a destroyed one, so both can still be looked up by
  // name.
  EXPECT_FALSE(object(first).activeSelf());
  EXPECT_TRUE(object(second).activeSelf());
  EXPECT_EQ(log.names, std::vector<std::string>{first});
}

TEST_F(TapDispatch, ABalloonPopsAndOtherClickablesClick) {
  tap({0, 3});
  EXPECT_EQ(lastSound(), "ballon");
  tap({-3, 0});
  EXPECT_EQ(lastSound(), "redClick");
}

TEST_F(TapDispatch, UselessTapsShowTheBannerOnceAndDecay) {
  auto& banner = *engine::findObjectOfType<UselessClickHint>();
  // The resting height is read before any tap, because the shown banner sits kTravel below it.
  float top = banner.transform().position().y;
  tap({3, 0});
  tap({3, 0});
  // Two useless taps are counted but stay below the limit; the third brings the banner.
  EXPECT_EQ(dispatcher->uselessClickCount, 2);
  EXPECT_FALSE(banner.showed);
  tap({3, 0});
  EXPECT_TRUE(banner.showed);
  tap({3, 0});  // a fourth while it shows changes nothing
  frames(40);
  EXPECT_NEAR(banner.transform().position().y, top - UselessClickHint::kTravel, 1e-4f);
  // Each tap is forgotten 2 s after it.
  runUntil(engine::Time::time() + 2.0f);
  EXPECT_EQ(dispatcher->uselessClickCount, 0);
  // The count is already 0 here, but the banner needs this further time to go away and return to
  // its resting height.
  runUntil(engine::Time::time() + 1.5f);
  EXPECT_FALSE(banner.showed);
  EXPECT_NEAR(banner.transform().position().y, top, 1e-4f);
}

TEST_F(TapDispatch, TapsOnEmptyBackgroundAreNotCounted) {
  tap({0, 0});
  EXPECT_EQ(dispatcher->uselessClickCount, 0);
  EXPECT_TRUE(log.names.empty());
}

TEST_F(TapDispatch, NoTapReachesTheLevelWhileADialogShows) {
  DialogController::instance->ShowDialog(DialogType::pause, DialogShow::OVER_CURRENT, "");
  ASSERT_TRUE(DialogController::instance->IsDialogShowing());
  long sounds = soundsPlayed();
  // One tap that would remove an object and one that would count as useless; neither may leave a
  // trace.
  tap({-3, 0});
  tap({3, 0});
  EXPECT_TRUE(object("Front").activeSelf());
  EXPECT_TRUE(object("Back").activeSelf());
  EXPECT_EQ(dispatcher->uselessClickCount, 0);
  EXPECT_TRUE(log.names.empty());
  EXPECT_EQ(soundsPlayed(), sounds);
}

TEST_F(TapDispatch, ATimeDismissAppearObjectComesBackWithoutNotifying) {
  long sounds = soundsPlayed();
  tap({0, -3});
  engine::GameObject& flicker = object("Flicker");
  EXPECT_FALSE(flicker.activeSelf());
  EXPECT_TRUE(log.names.empty());
  EXPECT_EQ(soundsPlayed(), sounds);
  // Checked on both sides of a 2 s delay: still away after 1.9 s, back after 2.1 s.
  runUntil(engine::Time::time() + 1.9f);
  EXPECT_FALSE(flicker.activeSelf());
  runUntil(engine::Time::time() + 0.2f);
  EXPECT_TRUE(flicker.activeSelf());
}

TEST_F(TapDispatch, TriggeredPiecesActWhenTheirTriggerIsTapped) {
  // The start state is checked first, so the changes below are known to come from the tap.
  EXPECT_EQ(object("Held").getComponent<engine::Rigidbody2D>()->bodyType(),
            engine::RigidbodyType2D::Kinematic);
  EXPECT_FALSE(object("Spinner").getComponent<CRotate>()->enabled());
  tap({0, 3});
  EXPECT_EQ(object("Held").getComponent<engine::Rigidbody2D>()->bodyType(),
            engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(object("Spinner").getComponent<CRotate>()->enabled());
  EXPECT_TRUE(object("Dryer/effect").activeSelf());
  EXPECT_TRUE(object("Dryer/particle").activeSelf());
  // Taking the difference leaves out what was turned before this point. At 60 frames a second, 30
  // frames are 0.5 s, so 45 degrees means 90 degrees a second.
  float angle = object("Spinner").transform().localRotation();
  frames(30);
  EXPECT_NEAR(object("Spinner").transform().localRotation() - angle, 45.0f, 0.5f);
}

TEST_F(TapDispatch, ListenersLeaveTheDispatcherWhenDestroyed) {
  // Compared with a count taken beforehand, so the fixture's own listener does not matter; the two
  // destroyed objects must take away one entry apiece.
  std::size_t before = dispatcher->onDismiss.size();
  engine::destroy(object("Held"));
  engine::destroy(object("Dryer"));
  frames(1);
  EXPECT_EQ(dispatcher->onDismiss.size(), before - 2);
}

TEST_F(TapDispatch, ADragStopsAtTheEndOfItsTrack) {
  press({0, -2});
  // The pointer leaves the track, which runs from x -2 to 2 at y -2. The slider takes the nearest
  // point on it: (1, -1.5) gives (1, -2), and x 6 stops at 2.
  moveTo({1, -1.5f});
  EXPECT_NEAR(object("Slider").transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(object("Slider").transform().position().y, -2.0f, 1e-4f);
  moveTo({6, -2});
  EXPECT_NEAR(object("Slider").transform().position().x, 2.0f, 1e-4f);
  moveTo({-9, -4});
  EXPECT_NEAR(object("Slider").transform().position().x, -2.0f, 1e-4f);
  release({-9, -4});
  // A release after a drag is not a tap, so the slider stays.
  EXPECT_TRUE(object("Slider").activeSelf());
  EXPECT_NEAR(object("Slider").transform().position().x, -2.0f, 1e-4f);
}

TEST_F(TapDispatch, ATapWithoutDragRemovesTheMovable) {
  std::vector<std::string> removed;
  auto* mover = engine::findObjectOfType<ClickAndMove>();
  // Listens on the movable's own event, not on the dispatcher's.
  mover->onDismiss.add(engine::Delegate<void(engine::GameObject*)>::bindCallable(
      this, 2, [&removed](engine::GameObject* o) { removed.push_back(o->name()); }));
  tap({0, -2});
  EXPECT_FALSE(object("Slider").activeSelf());
  EXPECT_EQ(removed, std::vector<std::string>{"Slider"});
}

TEST(TrackProjection, ProjectsOntoTheSegmentAndClampsToItsEnds) {
  struct Case {
    engine::Vec2 p, expected;
  };
  const engine::Vec2 a{0, 0}, b{4, 0};
  // A small overshoot is kept: x 4.04 on a track ending at 4 stays 4.04, while x 5 is pulled back
  // to 4.
  for (Case c : {Case{{1, 3}, {1, 0}}, Case{{4.04f, 1}, {4.04f, 0}}, Case{{5, 1}, {4, 0}},
                 Case{{-2, -2}, {0, 0}}}) {
    engine::Vec2 at = ClickAndMove::nearestOnTrack(c.p, a, b);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
  }
  // A track of zero length has no direction to project on, so the result must be its single point
  // and not a division by zero.
  engine::Vec2 degenerate = ClickAndMove::nearestOnTrack({3, 3}, a, a);
  EXPECT_EQ(degenerate, a);
}
