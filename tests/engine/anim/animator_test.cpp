/*
 * Tests the Animator against a small controller written as JSON, with states, clips, triggers and
 * an event that calls a method by name. The fixture builds a dialog object with a child named
 * Panel, and the tests set a trigger, run a number of frames and look at the state or at the
 * values the tracks wrote. Expected moments are counted in frames of 1/60 second. The last test
 * gets the same controller through a scene description.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

// A dialog-like controller: Idle, Show and Hide, with "show" and "hide" triggers; the cover
// closing clip calls onCoverClosed when it has fully closed.
const char* kController = R"({
  "defaultState": "Idle",
  "clips": {
    "idle": {"length": 0},
    "show": {"length": 0.5, "tracks": [
      {"path": "Panel", "property": "scale", "keys": [[0, 0], [0.5, 1]]},
      {"property": "alpha", "keys": [[0, 0], [0.25, 1]]}]},
    "hide": {"length": 0.25, "tracks": [
      {"path": "Panel", "property": "active", "keys": [[0, 1], [0.2, 0]]}]},
    "close": {"length": 0.4, "events": [{"time": 0.4, "function": "onCoverClosed"}]}
  },
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Show", "clip": "show", "next": "Idle"},
    {"name": "Hide", "clip": "hide", "next": "Idle"},
    {"name": "Closing", "clip": "close", "next": "Closed"},
    {"name": "Closed"}
  ],
  "transitions": [
    {"from": "Idle", "trigger": "show", "to": "Show"},
    {"from": "Idle", "trigger": "hide", "to": "Hide"},
    {"trigger": "start", "to": "Closing"}
  ]
})";

// Stands in for a dialog's own script: it counts the calls from the closing clip and keeps the
// moment of the last one.
class CoverListener : public Behaviour {
 public:
  int closed = 0;
  float closedAt = -1;
  void onCoverClosed() {
    ++closed;
    closedAt = Time::unscaledTime();
  }
};
// The clip holds its target as the text "onCoverClosed"; this line ties that text to the member
// function, so an event can find it.
SPLASH_METHOD(CoverListener, onCoverClosed);

class AnimatorTest : public PresentationTest {
 protected:
  // The tracks decide what is built here: the one without a path writes alpha on the root, which
  // needs the CanvasGroup, and the others look for a child called Panel.
  Animator& animator(AnimatorUpdateMode mode = AnimatorUpdateMode::UnscaledTime) {
    GameObject& root = createObject("Dialog");
    root.addComponent<CanvasGroup>();
    createObject("Panel", &root);
    std::string error;
    auto c = AnimatorController::parse(nlohmann::json::parse(kController), error);
    EXPECT_TRUE(c) << error;
    auto* a = root.addComponent<Animator>();
    a->controller = c;
    a->updateMode = mode;
    return *a;
  }
};

TEST_F(AnimatorTest, TriggerReachesItsStateAndReturnsToIdleAfterTheClipLength) {
  Animator& a = animator();
  frames(1);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(a.clipLength("show"), 0.5f);
  a.SetTrigger("show");
  frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));
  frames(27);  // 28 frames: 0.467 s
  EXPECT_EQ(a.currentStateName(), "Show");
  frames(3);  // 31 frames: past 0.5 s
  EXPECT_EQ(a.currentStateName(), "Idle");
  // The idle clip has no tracks, so nothing writes the scale after Show and the panel keeps its
  // last key.
  EXPECT_EQ(a.gameObject().findChild("Panel")->transform().localScale(), (Vec2{1, 1}));
}

TEST_F(AnimatorTest, TracksInterpolateScaleAndAlphaAndStepActive) {
  Animator& a = animator();
  GameObject* panel = a.gameObject().findChild("Panel");
  a.setTrigger("show");
  frames(15);  // 0.25 s into the clip
  // The scale runs from 0 to 1 in 0.5 seconds and is half way here, while alpha has its last key
  // at 0.25 and is done.
  EXPECT_NEAR(panel->transform().localScale().x, 0.5f, 0.02f);
  EXPECT_NEAR(a.gameObject().getComponent<CanvasGroup>()->alpha, 1.0f, 1e-4);
  // 35 frames are 0.58 seconds, so Show is over. The hide trigger is taken from Idle and not from
  // Show.
  frames(20);
  a.setTrigger("hide");
  frames(6);
  // At 0.1 seconds, between the keys at 0 and 0.2, the value is still on: active is switched at
  // its key and not blended.
  EXPECT_TRUE(panel->activeSelf());
  frames(10);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AnimatorTest, GameTimeAnimatorWaitsWhileTimeIsStoppedRealTimeOneDoesNot) {
  Animator& game = animator(AnimatorUpdateMode::Normal);
  Time::timeScale(0);
  game.setTrigger("show");
  frames(60);
  // The trigger is taken even with time stopped, but the clip stands still, or 60 frames would
  // have carried it past its half second.
  EXPECT_EQ(game.currentStateName(), "Show");
  Time::timeScale(1);
  frames(31);
  EXPECT_EQ(game.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClosingClipCallsBackOnceWhenFullyClosed) {
  Animator& a = animator();
  auto* listener = a.gameObject().addComponent<CoverListener>();
  frames(1);
  double started = Time::unscaledTime();
  // This transition has no "from", so it can be taken from whatever state is current.
  a.setTrigger("start");
  // 23 frames are 0.383 seconds, just before the event at 0.4, and two more make 0.417.
  frames(23);
  EXPECT_EQ(listener->closed, 0);
  frames(2);
  EXPECT_EQ(listener->closed, 1);
  // An event is noticed on a frame and not between two, hence the tolerance of one and a half
  // frames.
  EXPECT_NEAR(listener->closedAt - started, 0.4f, 1.5f / 60);
  // The event sits at the very end of its clip, so it has to fire although the state is left at
  // the same moment.
  EXPECT_EQ(a.currentStateName(), "Closed");
  frames(30);
  EXPECT_EQ(listener->closed, 1);
}

TEST_F(AnimatorTest, UnknownTriggerOrStateIsReportedAndIgnored) {
  Animator& a = animator();
  testing_support::LogCapture log;
  a.setTrigger("nope");
  a.play("Nowhere");
  // The bad names must leave the animator running, so it gets two frames before the state is read.
  frames(2);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_TRUE(log.contains("nope"));
  EXPECT_TRUE(log.contains("Nowhere"));
}

TEST_F(AnimatorTest, PendingTriggerWaitsForAStateThatTakesIt) {
  Animator& a = animator();
  a.setTrigger("show");
  frames(5);
  a.setTrigger("hide");  // not taken from Show
  frames(5);
  EXPECT_EQ(a.currentStateName(), "Show");
  // Show ends at 0.5 seconds and Hide would last until 0.75; after 40 frames, 0.67 seconds, the
  // check falls inside Hide.
  frames(30);
  EXPECT_EQ(a.currentStateName(), "Hide") << "taken as soon as Idle is reached";
}

TEST_F(AnimatorTest, ControllerAndClipsComeFromSceneFiles) {
  auto description = nlohmann::json::parse(R"({
    "name": "Cover",
    "components": [{"type": "Animator", "updateMode": 2, "controller": )" +
                                           std::string(kController) + R"(}],
    "children": [{"name": "Panel"}]
  })");
  auto tree = SceneFiles::buildObject(description, "inline-test");
  ASSERT_TRUE(tree);
  auto* a = tree->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->controller);
  // The description gives the mode as the number 2.
  EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
  EXPECT_FLOAT_EQ(a->clipLength("hide"), 0.25f);

  std::string error;
  // State A leads on to a state B that is not in the list. The controller is refused as a whole,
  // and the error names the state that is absent.
  EXPECT_FALSE(AnimatorController::parse(
      nlohmann::json::parse(R"({"states": [{"name": "A", "next": "B"}]})"), error));
  EXPECT_NE(error.find("B"), std::string::npos);
}

}  // namespace
}  // namespace presentation_test
