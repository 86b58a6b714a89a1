/*
 * Checks how a level notices that it can no longer be won. A detector's isFail judges the figure,
 * the bodies and the taps left; when it holds, the detector waits for a confirmation, and then the
 * controller counts down from three and reloads the level. Some tests let the game run and measure
 * when each stage comes. Others place the figure by hand and ask isFail directly, with no frame in
 * between, so that physics cannot disturb the arranged places and speeds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/click_dismiss.hpp"
#include "core/fail_detector.hpp"
#include "core/fail_detector_areas.hpp"
#include "core/fail_detector_catapult_5.hpp"
#include "core/fail_detector_heights.hpp"
#include "core/fail_detector_shower_2.hpp"
#include "core/game_controller.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "tests/core/session/session_fixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// World points of the scene's two pins, used as tap targets.
const engine::Vec2 kPinA{-3, 3};
const engine::Vec2 kPinB{3, 3};

// Looked up anew on each call, because loading a level again replaces the controller and the
// figure; a kept pointer would dangle.
GameController& controller() {
  return *engine::findObjectOfType<GameController>();
}
Man& man() {
  return *engine::findObjectOfType<Man>();
}

}  // namespace

// A figure lying on a floor, two pins, a ball; the scene's second detector ("Watch") waits for
// both pins and keeps the level undecided while the ball rolls in view.
class FailDetection : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    load("dead_end");
    frames(1);
    // The wait matters, since a figure that is still settling counts as moving and would hold back
    // the dead end.
    runUntil(engine::Time::time() + 1.5f);  // the figure settles on the floor
  }

  // Empty once the detector has gone.
  static engine::Ref<FailDetector> watch() {
    // The detector is destroyed once it has confirmed, so both the object and the component may be
    // missing; the Ref lets a test ask either way.
    engine::GameObject* o = engine::SceneManager::activeScene().findRoot("Watch");
    return o ? o->getComponent<FailDetector>() : nullptr;
  }
  static bool countingDown() { return controller().failTry->activeSelf(); }
  static std::string digit() {
    return controller().failTry->getComponentInChildren<engine::Text>()->text;
  }
  // Steps until the condition holds; answers the game time it first held at (or the limit).
  static float timeWhen(const std::function<bool()>& condition, float seconds) {
    // The condition is asked before the first step, so one that already holds costs no time.
    // Running into the limit is not reported as a failure, so callers check the condition again
    // afterwards.
    double limit = engine::Time::time() + seconds;
    while (!condition() && engine::Time::time() < limit)
      engine::Runtime::step(kFrame);
    return engine::Time::time();
  }

  // Moves the whole figure (without a physics step) so that `part` is at `at`.
  static void place(const engine::GameObject& part, engine::Vec2 at) {
    // The root moves by the distance the part is off its target: a part at (1, 0) wanted at (0,
    // -6.6) shifts the root by (-1, -6.6). The other parts keep their places relative to it.
    engine::Vec3 now = part.transform().position();
    engine::Transform& root = man().gameObject().transform();
    root.position(root.position() + engine::Vec3(at.x - now.x, at.y - now.y, 0));
  }
  // One unit a second is well above the 0.1 from which a body counts as moving. The spin is
  // cleared as well, as it alone could make the head count as moving.
  static void moving(bool on) {
    man().headRb->velocity(on ? engine::Vec2{0, 1} : engine::Vec2{});
    man().headRb->angularVelocity(0);
  }
  // A detector of the given kind on a new object, with the figure already known.
  template <class T>
  static T& detector() {
    // The figure is set by hand because these detectors are asked before any frame has run on
    // them.
    T& d = *engine::createObject("Detector").addComponent<T>();
    d.man = &man();
    return d;
  }
};

TEST_F(FailDetection, TheControllerSwitchesTheFirstDetectorOffAtTheStartAndTheNextAtTheEnd) {
  EXPECT_FALSE(object("Standby").activeSelf());
  EXPECT_TRUE(object("Watch").activeSelf());
  // The three ways an attempt can end. Each is tried on a freshly loaded level, since the one
  // before has already switched the detector off.
  const std::vector<std::function<void()>> ends = {
      [] { controller().onLevelComplete(); },
      [] { controller().onFail(); },
      [] { controller().onSkip(); },
  };
  for (std::size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE(i);
    load("dead_end");
    frames(1);
    ASSERT_TRUE(object("Watch").activeSelf());
    ends[i]();
    EXPECT_FALSE(object("Watch").activeSelf());
    EXPECT_FALSE(countingDown());
  }
}

TEST_F(FailDetection, TheGeneralRuleWaitsForEveryTapHoweverStillTheLevel) {
  tap(kPinA);
  runUntil(engine::Time::time() + 3);
  // The scene's two pins make a count of two at the start, and one tap takes it to one; while it
  // is above zero, rest alone proves nothing.
  EXPECT_EQ(watch()->clickableCount, 1);
  EXPECT_FALSE(watch()->isConfirming);
  EXPECT_FALSE(countingDown());

  tap(kPinB);
  double tapped = engine::Time::time();
  float shown = timeWhen(countingDown, 2);
  ASSERT_TRUE(countingDown());
  // Two frames of tolerance: one for the detector to see the rest after the tap, one for the delay
  // to run out between frames.
  EXPECT_NEAR(shown - tapped, FailDetector::kConfirmDelay, 2 * kFrame + 1e-4f);
  // The detector is removed as the frame goes on, so its Ref is empty after one more.
  frames(1);
  EXPECT_FALSE(watch()) << "a confirmed detector goes away";
}

TEST_F(FailDetection, ABodyMovingAgainWithinTheConfirmationIsNoDeadEnd) {
  // Clearing the count stands for both taps made, so the figure at rest is suspected at once.
  watch()->clickableCount = 0;
  float suspected = timeWhen([] { return watch()->isConfirming; }, 1);
  ASSERT_TRUE(watch()->isConfirming);
  runUntil(suspected + 0.1f);
  man().headRb->velocity({0, 4});  // the top of a bounce: still, then off again
  // This is one frame past the moment the countdown would have started without the push.
  runUntil(suspected + FailDetector::kConfirmDelay + kFrame);
  EXPECT_FALSE(countingDown());
  EXPECT_TRUE(watch());
  // Once it is down and still for good, the dead end is seen.
  timeWhen(countingDown, 5);
  EXPECT_TRUE(countingDown());
}

// With no taps left, the rule the table spells out is this: a ball moving in view means no;
// otherwise a figure out of view fails if the view is checked, and in the remaining cases the
// figure fails when it is at rest.
TEST_F(FailDetection, TheGeneralRuleJudgesTheFigureTheBodiesAndTheView) {
  struct Case {
    bool checkManInScreen;
    bool inView;
    bool figureMoves;
    bool ballMovesInView;
    bool fails;
  };
  const std::vector<Case> cases = {
      {true, true, false, false, true},    // at rest in view
      {true, true, true, false, false},    // moving in view
      {true, false, true, false, true},    // out of view fails even while it moves
      {true, false, false, false, true},   //
      {false, false, true, false, false},  // without the view check only rest counts
      {false, false, false, false, true},  //
      {true, true, false, true, false},    // a body still moving keeps it undecided
      {true, false, true, true, false},    // even with the figure gone
  };
  FailDetector& d = *watch();
  d.clickableCount = 0;
  // The ball must be the one body the detector watches, or the cases that move it would prove
  // nothing.
  ASSERT_EQ(d.rigid.size(), 1u);
  ASSERT_TRUE(d.rigid[0]);
  engine::Rigidbody2D& ball = *object("Ball").getComponent<engine::Rigidbody2D>();
  engine::Vec3 home = man().head->transform().position();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "view check " << c.checkManInScreen << ", in view " << c.inView << ", moving "
                 << c.figureMoves << ", ball " << c.ballMovesInView);
    d.checkManInScreen = c.checkManInScreen;
    // At x 30 the head is far outside the camera's view, while its height stays the same.
    place(*man().head, c.inView ? home.xy() : engine::Vec2{30, home.y});
    moving(c.figureMoves);
    ball.velocity(c.ballMovesInView ? engine::Vec2{1, 0} : engine::Vec2{});
    EXPECT_EQ(man().isInScreen(), c.inView);
    EXPECT_EQ(d.isFail(), c.fails);
  }
  // A ball rolling out of view no longer holds the level.
  object("Ball").transform().position(engine::Vec3(30, 0, 0));
  ball.velocity({1, 0});
  place(*man().head, home.xy());
  moving(false);
  EXPECT_TRUE(d.isFail());
}

TEST_F(FailDetection, TheProbesDrawTheLinesAtTheirThresholds) {
  engine::Rigidbody2D& ball = *object("Ball").getComponent<engine::Rigidbody2D>();
  struct Motion {
    engine::Vec2 velocity;
    float angular;
    bool moving;
  };
  // The speed limit is 0.1 and included, and the spin limit lies between 4.9 and 5.01 in either
  // direction. The last case has a speed of about 0.085, under the limit although its two parts
  // add up to 0.12.
  for (Motion m :
       {Motion{{0.09f, 0}, 4.9f, false}, Motion{{0, 0.1f}, 0, true}, Motion{{0, 0}, 5.01f, true},
        Motion{{0, 0}, -5.01f, true}, Motion{{0.06f, -0.06f}, -4.9f, false}}) {
    ball.velocity(m.velocity);
    ball.angularVelocity(m.angular);
    EXPECT_EQ(FailDetector::isMoving(&ball), m.moving) << m.velocity.x << " " << m.angular;
  }
  EXPECT_FALSE(FailDetector::isMoving(nullptr));

  engine::Camera& camera = *engine::Camera::main();
  struct View {
    engine::Vec3 viewport;
    bool in;
  };
  // Points are given in viewport units, where the view runs from 0 to 1. The borders themselves
  // count as outside: 0.01 and 0.99 are in, 0 and 1 are not.
  for (View v :
       {View{{0.5f, 0.5f, 0}, true}, View{{0.01f, 0.99f, 0}, true}, View{{0, 0.5f, 0}, false},
        View{{0.5f, 1, 0}, false}, View{{1.2f, 0.5f, 0}, false}, View{{0.5f, -0.1f, 0}, false}}) {
    engine::Vec3 world = camera.viewportToWorldPoint(v.viewport);
    EXPECT_EQ(FailDetector::isInScreen(world), v.in) << v.viewport.x << ", " << v.viewport.y;
  }
}

TEST_F(FailDetection, EachLevelsDetectorHasItsOwnRule) {
  struct Case {
    std::string what;
    std::function<FailDetector&()> make;
    std::function<void()> arrange;
    bool fails;
  };
  // A part is handed on as a reference wrapper, as a plain return would try to copy the object. It
  // is looked up when the case is arranged, not when the table is built.
  auto link = [] { return std::cref(*man().link); };
  auto head = [] { return std::cref(*man().head); };
  // Gives back a function that places and moves the figure later, so the table can be written
  // first and each case arranged after its detector is made.
  auto at = [](auto part, engine::Vec2 where, bool moves) {
    return [=] {
      place(part(), where);
      moving(moves);
    };
  };
  engine::GameObject& ball = engine::createObject("SliderBall");
  auto sliderA8 = [&ball]() -> FailDetector& {
    auto& d = detector<FailDetector_sliderA8>();
    d.ball = &ball;
    return d;
  };
  // Fails below y -3, or beyond (2, 2) in both directions at once; being past just one of them is
  // not enough, and the figure's motion does not matter.
  auto fan = []() -> FailDetector& {
    auto& d = detector<FailDetector_fan_7>();
    d.minY = -3;
    d.rightTop = {2, 2, 0};
    return d;
  };
  // Two circles of radius 1 where the figure may lie at rest. A head at x 2.5 is 2.5 away from
  // both centres and fails, while 0.5 and 4.5 are each half a unit from one.
  auto catapult = []() -> FailDetector& {
    auto& d = detector<FailDetector_catapult_3>();
    d.center1 = {0, 0, 0};
    d.radio1 = 1;
    d.center2 = {5, 0, 0};
    d.radio2 = 1;
    d.minY = -4;
    return d;
  };
  // Takes the taps left as a parameter, because this rule also waits for them: the same far place
  // fails with none left and not with one.
  auto seesaw9 = [](std::int32_t taps) {
    return [taps]() -> FailDetector& {
      auto& d = detector<FailDetector_seesaw_9>();
      d.center = {0, 0, 0};
      d.radio = 2;
      d.clickableCount = taps;
      return d;
    };
  };
  // For detectors that need no settings. The tag carries the detector's type into the lambda and
  // is used for that alone, so the inner lambda need not capture it.
  auto plain = [](auto tag) {
    return []() -> FailDetector& { return detector<typename decltype(tag)::type>(); };
  };
  auto fall3 = plain(std::type_identity<FailDetector_fall_3>{});
  auto fall4 = plain(std::type_identity<FailDetector_fall_4>{});
  auto fall6 = plain(std::type_identity<FailDetector_fall_6>{});
  auto fall10 = plain(std::type_identity<FailDetector_fall_10>{});
  auto seesaw7 = plain(std::type_identity<FailDetector_seesaw_7>{});
  // For the rule that watches the ball's height but also wants the figure at rest; the figure
  // itself is not moved elsewhere.
  auto ballAt = [&ball](float y, bool moves) {
    return [&ball, y, moves] {
      ball.transform().position(engine::Vec3(0, y, 0));
      moving(moves);
    };
  };

  const std::vector<Case> cases = {
      {"fall_3 low and still", fall3, at(link, {0, -6.6f}, false), true},
      {"fall_3 not low enough", fall3, at(link, {0, -6.4f}, false), false},
      {"fall_3 low but moving", fall3, at(link, {0, -6.6f}, true), false},
      {"fall_4 still anywhere", fall4, at(link, {0, 0}, false), true},
      {"fall_4 moving", fall4, at(link, {0, 0}, true), false},
      {"fall_6 low and still", fall6, at(link, {0, -8.1f}, false), true},
      {"fall_6 not low enough", fall6, at(link, {0, -7.9f}, false), false},
      {"fall_10 low and still", fall10, at(link, {0, -4.1f}, false), true},
      {"fall_10 not low enough", fall10, at(link, {0, -3.9f}, false), false},
      {"fall_10 low but moving", fall10, at(link, {0, -4.1f}, true), false},
      {"seesaw_7 low and still", seesaw7, at(link, {0, -4.1f}, false), true},
      {"seesaw_7 not low enough", seesaw7, at(link, {0, -3.9f}, false), false},
      {"sliderA8 ball gone down", sliderA8, ballAt(-10.1f, false), true},
      {"sliderA8 ball still up", sliderA8, ballAt(-9.9f, false), false},
      {"sliderA8 figure moving", sliderA8, ballAt(-10.1f, true), false},
      {"fan_7 down to minY while moving", fan, at(link, {0, -3.1f}, true), true},
      {"fan_7 past the top right while moving", fan, at(link, {2.5f, 2.5f}, true), true},
      {"fan_7 right but not above", fan, at(link, {2.5f, 1.5f}, false), false},
      {"fan_7 above but not right", fan, at(link, {1.5f, 2.5f}, false), false},
      {"catapult_3 down to minY while moving", catapult, at(head, {0, -4.1f}, true), true},
      {"catapult_3 still in the first circle", catapult, at(head, {0.5f, 0}, false), false},
      {"catapult_3 still in the second circle", catapult, at(head, {4.5f, 0}, false), false},
      {"catapult_3 still outside both", catapult, at(head, {2.5f, 0}, false), true},
      {"catapult_3 outside both but moving", catapult, at(head, {2.5f, 0}, true), false},
      {"seesaw_9 still far from the centre", seesaw9(0), at(head, {2.5f, 0}, false), true},
      {"seesaw_9 still near the centre", seesaw9(0), at(head, {1.5f, 0}, false), false},
      {"seesaw_9 far but taps left", seesaw9(1), at(head, {2.5f, 0}, false), false},
  };
  // The detector is made first and the figure arranged after it, and the answer is read at once.
  // Destroying the detector then keeps it from judging a later case's figure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailDetector& d = c.make();
    c.arrange();
    EXPECT_EQ(d.isFail(), c.fails);
    engine::destroy(d.gameObject());
  }
}

TEST_F(FailDetection, TheShowerDetectorWatchesItsTwoBoxes) {
  engine::GameObject& trigger = engine::createObject("ShowerTrigger");
  auto box = [](const char* name) {
    engine::GameObject& o = engine::createObject(name);
    auto* rb = o.addComponent<engine::Rigidbody2D>();
    // Kinematic bodies do not fall, so the boxes stay at the heights and speeds the cases give
    // them.
    rb->bodyType(engine::RigidbodyType2D::Kinematic);
    return rb;
  };
  engine::Rigidbody2D* box1 = box("Box1");
  engine::Rigidbody2D* box2 = box("Box2");
  auto& d = detector<FailDetector_shower_2>();
  d.trigger = &trigger;
  d.box1 = box1;
  d.box2 = box2;
  struct Case {
    std::string what;
    std::int32_t taps;
    float y1, y2;   // below the trigger at y 2
    float vy1 = 0;  // box 1's vertical speed
    bool fails;
  };
  // With the trigger at y 2, a box at -0.5 is 2.5 below it and far enough, one at 0.5 is 1.5 below
  // and still near. The last case fails although one box is near and the other falling, since
  // being out of view decides by itself.
  const std::vector<Case> cases = {
      {"both settled low", 0, -0.5f, -1, 0, true},
      {"taps still to come", 1, -0.5f, -1, 0, false},
      {"one box still near the trigger", 0, 0.5f, -1, 0, false},
      {"one box still falling", 0, -0.5f, -1, -0.5f, false},
      {"a box out of view", 0, -30, 1, -0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trigger.transform().position(engine::Vec3(0, 2, 0));
    d.clickableCount = c.taps;
    box1->gameObject().transform().position(engine::Vec3(-1, c.y1, 0));
    box2->gameObject().transform().position(engine::Vec3(1, c.y2, 0));
    box1->velocity({0, c.vy1});
    EXPECT_EQ(d.isFail(), c.fails);
  }
  engine::destroy(trigger);
  // A frame lets the destruction finish, so the detector really finds its trigger gone. Box 1 is
  // then put back into view and stopped, leaving nothing that could count as a dead end.
  frames(1);
  d.clickableCount = 0;
  box1->gameObject().transform().position(engine::Vec3(-1, -2, 0));
  box1->velocity({});
  EXPECT_FALSE(d.isFail()) << "without its trigger only a box out of view counts";
}

TEST_F(FailDetection, TheCatapultBalloonIsJudgedOnceSixSecondsAfterItsTrigger) {
  struct Case {
    std::string what;
    float balloonY;  // minY is -3
    // An empty function means that nothing happens at that time. The balloon has no body, so it
    // stays where it is put until a case moves it.
    std::function<void(engine::GameObject& balloon, engine::GameObject& detector)> at3s;
    std::function<void(engine::GameObject& balloon)> at7s;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"below minY", -4, {}, {}, true},
      {"above minY", 0, {}, {}, false},
      {"popped before the judgement", -4, [](auto& b, auto&) { engine::destroy(b); }, {}, false},
      {"dropped only after the judgement",
       0,
       {},
       [](auto& b) { b.transform().position(engine::Vec3(0, -4, 0)); },
       false},
      {"detector switched off meanwhile",
       -4,
       [](auto&, auto& d) {
         // Switching off and on again drops the pending judgement; it is not taken up again, so a
         // balloon below minY no longer fails the level.
         d.setActive(false);
         d.setActive(true);
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("dead_end");
    frames(1);
    engine::GameObject& balloon = engine::createObject("Balloon");
    balloon.transform().position(engine::Vec3(0, c.balloonY, 0));
    auto& d = *engine::createObject("Catapult").addComponent<FailDetector_catapult_5>();
    // Tapping this pin starts the delay. The other pin stays untapped, so the scene's own detector
    // keeps waiting and any countdown comes from this one.
    d.trigger = &object("PinA");
    d.balloon = &balloon;
    d.minY = -3;
    engine::Ref<FailDetector_catapult_5> judge = &d;
    // In one case the balloon is destroyed on the way, and the Ref keeps a dead one from being
    // used at 7 s.
    engine::Ref<engine::GameObject> held = &balloon;
    frames(1);
    tap(kPinA);
    double tapped = engine::Time::time();
    runUntil(tapped + 3);
    if (c.at3s) c.at3s(balloon, judge->gameObject());
    // The judgement is pinned down from both sides: nothing 0.1 s before the delay is over, and
    // the result one frame after it.
    runUntil(tapped + FailDetector_catapult_5::kJudgeDelay - 0.1f);
    EXPECT_FALSE(judge->failed);
    runUntil(tapped + FailDetector_catapult_5::kJudgeDelay + kFrame);
    EXPECT_EQ(judge->failed, c.fails);
    if (c.at7s && held) {
      runUntil(tapped + 7);
      c.at7s(*held);
    }
    runUntil(tapped + 8);
    EXPECT_EQ(countingDown(), c.fails);
  }
}

TEST_F(FailDetection, TheCountdownShowsThreeTwoOneASecondApartThenReloads) {
  controller().onFailDetected();
  double shown = engine::Time::time();
  EXPECT_TRUE(countingDown());
  EXPECT_EQ(digit(), "3");
  std::vector<std::pair<float, std::string>> changes;
  std::string last = digit();
  // The name of the last scene is empty until the level is reloaded, which ends the loop; five
  // seconds bound it if that does not happen.
  while (LevelManager::lastSceneName().empty() && engine::Time::time() < shown + 5) {
    frames(1);
    // After the reload the old countdown is gone, so its digit must not be read again.
    if (!LevelManager::lastSceneName().empty()) break;
    // The assignment notes the new digit both in the list and as the one to compare with next.
    if (digit() != last) changes.emplace_back(engine::Time::time() - shown, last = digit());
  }
  double reloaded = engine::Time::time() - shown;
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].second, "2");
  EXPECT_NEAR(changes[0].first, 1.0f, kFrame + 1e-4f);
  EXPECT_EQ(changes[1].second, "1");
  EXPECT_NEAR(changes[1].first, 2.0f, kFrame + 1e-4f);
  EXPECT_NEAR(reloaded, 3.0f, kFrame + 1e-4f);
  EXPECT_FALSE(LevelManager::lastSceneName().empty()) << "the current level is played again";
}

TEST_F(FailDetection, AConfirmedDetectorLeavesTheTapDispatcher) {
  ClickDismiss& dispatcher = *engine::findObjectOfType<ClickDismiss>();
  // The count is taken while the detector still listens, so its removal must show as exactly one
  // fewer.
  std::size_t listeners = dispatcher.onDismiss.size();
  watch()->clickableCount = 0;
  timeWhen(countingDown, 1);
  ASSERT_TRUE(countingDown());
  frames(1);
  ASSERT_FALSE(watch());
  EXPECT_EQ(dispatcher.onDismiss.size(), listeners - 1);
  // The tap must still work after the removal: the pin goes, and no call reaches the destroyed
  // detector.
  tap(kPinA);  // reaches only the live listeners
  EXPECT_FALSE(object("PinA").activeSelf());
}

TEST_F(FailDetection, ADeadEndAfterTheAttemptEndedDoesNothing) {
  // The controller switches the scene's detectors off one by one; this one stays on.
  auto& late = detector<FailDetector_fall_4>();
  engine::Ref<FailDetector> kept = &late;
  controller().onLevelComplete();
  EXPECT_FALSE(object("Watch").activeSelf());
  ASSERT_TRUE(kept->gameObject().activeSelf());
  // Time enough for the detector to see the rest and run through its confirmation, whose result
  // the controller must ignore once the level is won.
  runUntil(engine::Time::time() + 1.5f);  // the win dialog is not open yet
  EXPECT_TRUE(kept->isConfirming) << "it did see the figure at rest";
  EXPECT_FALSE(countingDown());
  EXPECT_TRUE(kept) << "and it stays, idle";
}
