/*
 * Plays hint steps in a running level: the game stops at each step, a hand points at one object,
 * and only a tap on that object sets the game going towards the next step. A test starts the level
 * with play(level, true), steps to a hint with runToStep() and answers it with tapObject(),
 * checking the HintHelpter, the game clock and the active flags of scene objects on the way. Tests
 * with steps of their own hand their JSON to useHints() before play(), because the step list is
 * taken up as the level starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/man.hpp"
#include "core/props/gen_balloon.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/core/hints/hint_fixture.hpp"

namespace {

// The tolerance for step times: a step comes up on a frame, so it may show up to one frame away
// from its listed time.
constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string> namesOf(const std::vector<engine::Ref<engine::GameObject>>& list) {
  std::vector<std::string> names;
  // An empty reference gives "-" instead of being left out, so the names after it keep their
  // positions in the comparison.
  for (auto& o : list)
    names.push_back(o ? o->name() : "-");
  return names;
}

}  // namespace

class HintPlayback : public HintTest {};

TEST_F(HintPlayback, IndicesWalkTheSpritesTreeAndSkipTheFigureAndTheWater) {
  load("hint_walk");
  HintHelpter& h = hints();
  // A hint's "index" is a position in this list, so the order counts as much as the members. G is
  // a generator and takes no number here, which makes H index 3 right after F at 2.
  EXPECT_EQ(namesOf(h.clickableObjs), (std::vector<std::string>{"A", "B", "F", "H"}));
  ASSERT_EQ(h.genBalloonObjs.size(), 2u);
  EXPECT_EQ(h.genBalloonObjs[0]->gameObject().name(), "G");
  EXPECT_EQ(h.genBalloonObjs[1]->gameObject().name(), "I");
  // There is one slot per generator before any balloon exists; a balloon later goes into the slot
  // with its generator's number.
  EXPECT_EQ(h.genedBalloonObjs.size(), 2u);
}

TEST_F(HintPlayback, TheGameFreezesAtEachStepAndLaterStepsKeepTheirGameTimeSpacing) {
  play(1, true);
  HintHelpter& h = hints();
  ASSERT_TRUE(h.isInHint);
  EXPECT_TRUE(object("HUD/hintMask").activeSelf());
  // The flag is static and outlives the scene, so the start of the level has to clear it.
  EXPECT_FALSE(HintHelpter::reloadFromHintClick);

  engine::GameObject* pin = runToStep();
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->name(), "Pin");
  EXPECT_NEAR(h.levelTime(), 0.5f, kFrame);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(object("HUD/hintHand").activeSelf());

  // The player takes 10 s of real time: the game stands still all along.
  double frozenAt = engine::Time::time();
  frames(600);
  // Compared exactly on purpose: at time scale 0 not even a tiny amount of game time may add up
  // over the 600 frames.
  EXPECT_EQ(engine::Time::time(), frozenAt);
  EXPECT_EQ(h.shownObject(), pin);

  tapObject(*pin);
  EXPECT_FALSE(pin->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(object("HUD/hintHand").activeSelf());
  // The index moves on with the tap, not when the next step comes up.
  EXPECT_EQ(h.hintIndex, 1);

  engine::GameObject* rope = runToStep();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->name(), "Rope");
  // The steps lie at 0.5 s and 3.0 s of level time, so 2.5 s of game time separate them, however
  // long the player waited at the first.
  EXPECT_NEAR(engine::Time::time() - frozenAt, 2.5f, kFrame);
  EXPECT_NEAR(h.levelTime(), 3.0f, kFrame);

  tapObject(*rope);
  EXPECT_FALSE(rope->activeSelf());
  runUntil(engine::Time::time() + 3);
  EXPECT_TRUE(engine::findObjectOfType<Man>()->hasWon());
}

TEST_F(HintPlayback, OnlyTheShownObjectIsTakenNothingBetweenStepsNothingAfterTheLast) {
  play(1, true);
  // Before the first step nothing is taken, not even the first step's object.
  tapObject(object("sprites/Pin"));
  EXPECT_TRUE(object("sprites/Pin").activeSelf());

  ASSERT_NE(runToStep(), nullptr);
  tapObject(object("sprites/Block"));  // another clickable
  tapObject(object("sprites/Rope"));   // the next step's object, too early
  EXPECT_TRUE(object("sprites/Block").activeSelf());
  EXPECT_TRUE(object("sprites/Rope").activeSelf());
  // A refused tap must leave the step standing, with the game still frozen, so that the right
  // object can still be tapped.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  tapObject(object("sprites/Pin"));
  EXPECT_FALSE(object("sprites/Pin").activeSelf());

  // Between the steps: the running game takes no tap.
  frames(5);
  tapObject(object("sprites/Rope"));
  EXPECT_TRUE(object("sprites/Rope").activeSelf());

  ASSERT_NE(runToStep(), nullptr);
  tapObject(object("sprites/Rope"));
  EXPECT_FALSE(object("sprites/Rope").activeSelf());
  // After the last step the level plays on, but no tap is taken any more.
  frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  tapObject(object("sprites/Block"));
  EXPECT_TRUE(object("sprites/Block").activeSelf());
  // Asking check() directly shows that the refusal comes from the hint logic and not from a tap
  // that missed the Block.
  EXPECT_FALSE(hints().check(&object("sprites/Block")));
}

TEST_F(HintPlayback, StepsWithoutAnObjectOrWithAGoneObjectArePassedOver) {
  // One step for each way to have no target: no number at all, a number past the end of the list,
  // and the Block at index 1, which is switched off below before 0.4 s.
  useHints(1, R"({"hints": [
      {"time": 0.2, "index": -1, "indexBalloonGen": -1},
      {"time": 0.3, "index": 42},
      {"time": 0.4, "index": 1},
      {"time": 0.6, "index": 0}]})");
  // The capture has to exist before play(), since the first two messages are expected as soon as
  // the level has started.
  testing_support::LogCapture log;
  play(1, true);
  EXPECT_TRUE(log.contains("step 0 names no object; it is passed over"));
  EXPECT_TRUE(log.contains("the level has no clickable 42"));
  // The Block goes before its step comes (as when a replay takes another way).
  object("sprites/Block").setActive(false);
  engine::GameObject* shown = runToStep();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "Pin");
  // Steps passed over still count: 0, 1 and 2 are behind, and the Pin is step 3 at its own 0.6 s.
  EXPECT_EQ(hints().hintIndex, 3);
  EXPECT_NEAR(hints().levelTime(), 0.6f, kFrame);
  EXPECT_TRUE(log.contains("sprites/Block is gone; the step is passed over"));
}

TEST_F(HintPlayback, ALevelWithoutAHintResourceStartsNormally) {
  testing_support::LogCapture log;
  play(2, true);
  HintHelpter& h = hints();
  EXPECT_FALSE(h.isInHint);
  EXPECT_FALSE(HintHelpter::reloadFromHintClick);
  EXPECT_FALSE(object("HUD/hintMask").activeSelf());
  // Counted instead of merely looked for, so that a second report of the same missing resource
  // fails the test.
  int missing = 0;
  for (auto& line : log.lines())
    if (line.find("Hints/Release/tiny/tiny_3") != std::string::npos) ++missing;
  EXPECT_EQ(missing, 1) << log.joined();
  // Taps work as in any level.
  tapObject(object("sprites/Rope"));
  EXPECT_FALSE(object("sprites/Rope").activeSelf());
}

TEST_F(HintPlayback, AResourceThatIsNotAHintListStartsTheLevelNormally) {
  // This is valid JSON, but it lacks the "hints" list.
  useHints(1, R"({"steps": []})");
  testing_support::LogCapture log;
  play(1, true);
  EXPECT_FALSE(hints().isInHint);
  EXPECT_TRUE(log.contains("not a hint resource")) << log.joined();
}

TEST_F(HintPlayback, ABalloonStepPointsAtTheGeneratorUntilItsBalloonIsMade) {
  useHints(1, R"({"hints": [{"time": 0.2, "index": 0}, {"time": 0.5, "indexBalloonGen": 0}]})");
  play(1, true);
  HintHelpter& h = hints();
  engine::GameObject& gen = object("sprites/Gen");
  ASSERT_EQ(h.hintObj.size(), 2u);
  EXPECT_EQ(h.hintObj[1].get(), &gen);

  // The generator makes its balloon (as the props do when the figure touches it).
  engine::GameObject& balloon = engine::createObject("Balloon");
  balloon.tag("clickable");
  balloon.transform().position(engine::Vec3(-2, 2.5f, 0));
  balloon.addComponent<engine::BoxCollider2D>()->size({0.5f, 0.5f});
  // A single call has three effects: the pending step now targets the balloon, the balloon takes
  // slot 0 of the made ones, and the generator's slot 0 is emptied.
  gen.getComponent<GenBalloon>()->onGenBalloon(&gen, &balloon);
  EXPECT_EQ(h.hintObj[1].get(), &balloon);
  EXPECT_EQ(h.genedBalloonObjs[0].get(), &balloon);
  EXPECT_FALSE(h.genBalloonObjs[0]);

  tapObject(*runToStep());
  engine::GameObject* shown = runToStep();
  ASSERT_EQ(shown, &balloon);
  tapObject(balloon);
  EXPECT_FALSE(balloon.activeSelf());
  EXPECT_EQ(h.hintIndex, 2);
}

TEST_F(HintPlayback, ASkipDuringAStepLetsTheGameRunToTheWinDialog) {
  play(1, true);
  ASSERT_NE(runToStep(), nullptr);
  engine::findObjectOfType<GameController>()->onSkip();
  // The wait is measured in game time, which stood still at the step, so the skip must also set
  // the clock going again.
  runUntil(engine::Time::time() + 0.5f);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::win));
  EXPECT_FALSE(object("HUD/hintHand").activeSelf());
}

TEST_F(HintPlayback, AStepDueUnderADialogWaitsForTheDialogAndThenFreezes) {
  play(1, true);
  // 0.3 s lies before the first step at 0.5 s, so the dialog opens while no hint is shown.
  runUntil(0.3f);
  DialogController::instance->ShowDialog(DialogType::pause, DialogShow::OVER_CURRENT, "");
  frames(120);
  EXPECT_EQ(hints().shownObject(), nullptr);
  DialogController::instance->CloseCurrentDialog();
  // The limit is a point on the game clock and not a duration, hence the current time is added.
  engine::GameObject* shown = runToStep(engine::Time::time() + 2);
  ASSERT_NE(shown, nullptr);
  // Closing the dialog must not release the step: half a second of frames later the time scale is
  // still 0.
  frames(30);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  tapObject(*shown);
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(HintPlayback, TheHandStandsOnTheObjectOfEveryStepAndATapOnItPlaysTheStep) {
  play(1, true);
  HintHelpter& h = hints();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  for (const char* expected : {"Pin", "Rope"}) {
    engine::GameObject* target = runToStep();
    ASSERT_NE(target, nullptr) << expected;
    EXPECT_EQ(target->name(), expected);
    // Drawn frames lay the HUD out again: the hand must stay where it was put.
    frames(3);
    std::optional<engine::Vec2> hand = h.handScreenPoint();
    ASSERT_TRUE(hand) << expected;
    engine::Vec2 onTarget =
        camera->worldToScreenPoint(engine::Vec3(HintHelpter::handPointOf(*target))).xy();
    EXPECT_NEAR(hand->x, onTarget.x, 1.0f) << expected;
    EXPECT_NEAR(hand->y, onTarget.y, 1.0f) << expected;

    // The press goes to the hand's own screen point, not to the object's, because that is where
    // the player is told to tap. Press and release fall in separate frames.
    engine::Input::pushPointerDown(*hand);
    frames(1);
    engine::Input::pushPointerUp(*hand);
    frames(1);
    EXPECT_FALSE(target->activeSelf()) << expected << ": the tap on the hand was refused";
  }
  runUntil(engine::Time::time() + 3);
  EXPECT_TRUE(engine::findObjectOfType<Man>()->hasWon());
}
