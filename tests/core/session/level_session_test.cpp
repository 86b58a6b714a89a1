/*
 * Plays a level scene frame by frame and checks how an attempt runs and ends. A tap starts the
 * countdown, the time used drives the stars, the time text, the bar, the spark and the fuse
 * marker, and a win, a failure or a skip leads to a dialog after a delay. Some tests get there
 * through taps and game time, others call the controller, the figure or the head directly. The
 * lookup helpers search the active scene, so a scene must be loaded before they are used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_controller.hpp"
#include "core/man.hpp"
#include "core/man_head.hpp"
#include "core/time_limit.hpp"
#include "core/water.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/localization_manager.hpp"
#include "tests/core/session/session_fixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const engine::Vec2 kRope{0.6f, 2.0f};
const engine::Vec2 kPin{-3.0f, -1.0f};

// Looked up again on every call and dereferenced unchecked, so the active scene must hold a
// GameController.
GameController& controller() {
  return *engine::findObjectOfType<GameController>();
}
Man& man() {
  return *engine::findObjectOfType<Man>();
}

// Builds the expected text from the localized format, so the tests do not depend on the wording of
// one language.
std::string timeText(int seconds) {
  return LocalizationManager::Instance()->getLocalizeStringFormat("time", seconds);
}

// Looks at root objects only; a child with this name is not counted.
std::size_t countNamed(const std::string& name) {
  std::size_t n = 0;
  for (auto& root : engine::SceneManager::activeScene().roots())
    if (root->name() == name) ++n;
  return n;
}

}  // namespace

class LevelSession : public SessionTest {
 protected:
  // The extra frame lets the behaviours of the scene start, so each test finds them running.
  void SetUp() override {
    SessionTest::SetUp();
    load("rope_over_water");
    frames(1);
  }
  // Steps until the condition holds; answers the game time it first held at.
  template <class F>
  float timeWhen(F condition, float limit) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // limit is an absolute game time and not a duration, which is why callers pass sums such as
    // completedAt + 5.
    while (!condition() && engine::Time::time() < limit)
      frames(1);
    // Reaching the limit returns here too, so callers must still check the condition itself.
    return engine::Time::time();
  }
};

TEST_F(LevelSession, TappingTheRopeWinsWithThreeStarsAndTheWinDialogTwoSecondsLater) {
  EXPECT_EQ(GameController::starCount, 3);
  runUntil(0.5f);
  tap(kRope);
  EXPECT_TRUE(man().hasStartCountdown);
  EXPECT_FALSE(object("Rope").activeSelf());
  float clockAtSecondTap = 0;
  // A second clickable tapped later must not restart the running clock.
  runUntil(0.8f);
  float before = controller().timeUsed();
  tap(kPin);
  clockAtSecondTap = controller().timeUsed();
  EXPECT_GE(clockAtSecondTap, before);
  // The first tap came at about 0.5 s and this one at about 0.8 s, so a clock that kept running
  // shows roughly 0.3 s. A restarted one would show at most the two frames of this tap, about 0.03
  // s.
  EXPECT_GT(clockAtSecondTap, 0.25f);

  float completedAt = timeWhen([] { return controller().attemptEnded(); }, 10);
  ASSERT_TRUE(controller().attemptEnded()) << "the figure never reached the water";
  EXPECT_TRUE(engine::findObjectOfType<Water>()->finish);
  EXPECT_TRUE(man().hasWon());
  EXPECT_EQ(GameController::starCount, 3);
  EXPECT_EQ(currentDialog(), -1);

  float shownAt = timeWhen([] { return currentDialog() != -1; }, completedAt + 5);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::win));
  // Game time moves in whole frames, so the dialog may appear up to one frame off the exact delay;
  // the extra 1e-4 absorbs rounding.
  EXPECT_NEAR(shownAt - completedAt, GameController::kResultDelay, kFrame + 1e-4f);
  EXPECT_EQ(countNamed("Boom"), 0u);
}

TEST_F(LevelSession, AFuseThatBurnsDownExplodesOnceAndTheFailDialogFollows) {
  auto& limit = *engine::findObjectOfType<TimeLimit>();
  // Shrinks the three windows to 1 s each, so the fuse burns for 3 s in all.
  limit.Time1 = limit.Time2 = limit.Time3 = 1;
  runUntil(0.5f);
  double tappedAt = engine::Time::time();
  tap(kPin);  // lights the fuse but leaves the figure hanging
  ASSERT_TRUE(man().hasStartCountdown);

  float explodedAt = timeWhen([] { return man().hasExploded(); }, 10);
  ASSERT_TRUE(man().hasExploded());
  // tappedAt was read before the tap, which itself takes two frames, hence the wider tolerance.
  EXPECT_NEAR(explodedAt - tappedAt, 3.0f, 2 * kFrame + 1e-4f);
  EXPECT_TRUE(controller().attemptEnded());
  EXPECT_EQ(GameController::starCount, 0);
  EXPECT_EQ(countNamed("Boom"), 1u);
  EXPECT_EQ(lastSound(), "boom");

  // Whatever of the figure drops into the water now does not complete the level.
  engine::GameObject& body = object("Man/body");
  body.transform().position(engine::Vec3(0, -3.5f));
  frames(3);
  EXPECT_FALSE(engine::findObjectOfType<Water>()->finish);

  float shownAt = timeWhen([] { return currentDialog() != -1; }, explodedAt + 5);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::lose));
  EXPECT_NEAR(shownAt - explodedAt, GameController::kResultDelay, kFrame + 1e-4f);
  // Counted again after the delay, so a second explosion on the way to the dialog would show up.
  EXPECT_EQ(countNamed("Boom"), 1u);
}

TEST_F(LevelSession, WithoutATapTheClockStaysAtZeroAndNothingEnds) {
  runUntil(5.0f);
  EXPECT_EQ(controller().timeUsed(), 0.0f);
  EXPECT_FALSE(man().hasStartCountdown);
  EXPECT_FALSE(controller().attemptEnded());
  EXPECT_EQ(GameController::starCount, 3);
  EXPECT_EQ(currentDialog(), -1);
  EXPECT_EQ(controller().timeLeft->text, timeText(30));
  EXPECT_FLOAT_EQ(controller().progress->fillAmount, 1.0f);
}

TEST_F(LevelSession, TheFuseMarkerHasTravelledSixtyPercentAtSixtyPercentOfTheTime) {
  engine::GameObject& lead = object("Man/link/lead");
  // Both ends are read before the tap, because the marker leaves its starting point once the fuse
  // burns.
  engine::Vec3 from = lead.transform().localPosition();
  engine::Vec3 to = object("Man/link/leadEnd").transform().localPosition();
  double start = engine::Time::time();
  tap(kPin);
  runUntil(start + 18.0f);
  float share = controller().timeUsed() / 30.0f;
  // 18 of 30 s is 0.6, and the two frames of the tap may shift that by about 0.001. The positions
  // below are compared with the measured share, so they need no such allowance.
  EXPECT_NEAR(share, 0.6f, 2 * kFrame / 30.0f);
  engine::Vec3 at = lead.transform().localPosition();
  EXPECT_NEAR(at.x, from.x + (to.x - from.x) * share, 1e-4f);
  EXPECT_NEAR(at.y, from.y + (to.y - from.y) * share, 1e-4f);
  // 18 s of 10 + 10 + 10: in the two-star window.
  EXPECT_EQ(GameController::starCount, 2);
}

TEST_F(LevelSession, AnAttemptEndsOnce) {
  GameController& c = controller();
  // The first call decides the attempt and the later endings must be ignored: failTry stays hidden
  // and a single win dialog exists at the end.
  c.onLevelComplete();
  c.onFail();
  c.onSkip();
  c.onFailDetected();
  EXPECT_FALSE(c.failTry->activeSelf());
  c.onLevelComplete();
  frames(1);
  man().startCountdown();  // after a win the fuse stays out
  EXPECT_FALSE(man().hasStartCountdown);
  frames(130);  // 2.1 s; the dialog then stops game time
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::win));
  ASSERT_NE(DialogController::instance.get(), nullptr);
  EXPECT_EQ(DialogController::instance->dialogs.size(), 1u);
}

TEST_F(LevelSession, AHeadTornOffBeforeTheFirstTapStillEndsInTheFailDialog) {
  // No tap has started the countdown here, and the second call must not add another Boom.
  man().explode();
  man().explode();
  EXPECT_TRUE(controller().attemptEnded());
  EXPECT_EQ(countNamed("Boom"), 1u);
  double explodedAt = engine::Time::time();
  float shownAt = timeWhen([] { return currentDialog() != -1; }, explodedAt + 5);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::lose));
  EXPECT_NEAR(shownAt - explodedAt, GameController::kResultDelay, kFrame + 1e-4f);
}

TEST_F(LevelSession, SkipWinsWithThreeStarsAfterAShortDelay) {
  // 25 s lies in the last window, from 20 to 30 s, so one star is left until the skip raises the
  // count to three.
  controller().timeUsed(25);
  EXPECT_EQ(GameController::starCount, 1);
  controller().onSkip();
  EXPECT_EQ(GameController::starCount, 3);
  double skippedAt = engine::Time::time();
  float shownAt = timeWhen([] { return currentDialog() != -1; }, skippedAt + 2);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::win));
  EXPECT_NEAR(shownAt - skippedAt, GameController::kSkipDelay, kFrame + 1e-4f);
}

TEST_F(LevelSession, ACompletionWithFewerStarsOffersToCollectThem) {
  // 12 s is past the first window of 10 s, so two stars remain and the dialog is collectStar
  // instead of win. The 130 frames are about 2.17 s, enough to outlast the result delay.
  controller().timeUsed(12);
  controller().onLevelComplete();
  frames(130);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::collectStar));
}

TEST_F(LevelSession, TheTimeTextShowsTheWholeSecondsLeftRoundedUp) {
  struct Case {
    float used;
    int shown;
  };
  // 25.8 s used leaves 4.2 s, shown as 5, and 29.9 s leaves 0.1 s, shown as 1.
  for (Case c : {Case{0, 30}, Case{25.8f, 5}, Case{29.9f, 1}, Case{30, 0}}) {
    controller().timeUsed(c.used);
    EXPECT_EQ(controller().timeLeft->text, timeText(c.shown)) << c.used;
  }
}

TEST_F(LevelSession, TheStarsAndTheSparkFollowTheClock) {
  GameController& c = controller();
  engine::Vec3 full = c.sparkInitPos;
  engine::Vec3 empty = c.sparkEnd->transform().position();
  // 15 s is halfway through the middle window, so the fill is 1/3 + 0.5/3 = 0.5 and the spark sits
  // midway between its end and its initial position.
  c.timeUsed(15);
  EXPECT_TRUE(c.stars[0]->activeSelf());
  EXPECT_TRUE(c.stars[1]->activeSelf());
  EXPECT_FALSE(c.stars[2]->activeSelf());
  float fill = c.progress->fillAmount;
  EXPECT_NEAR(fill, 0.5f, 1e-5f);
  engine::Vec3 at = c.spark->transform().position();
  EXPECT_NEAR(at.x, empty.x + (full.x - empty.x) * fill, 1e-3f);
  c.timeUsed(30);
  for (auto& star : c.stars)
    EXPECT_FALSE(star->activeSelf());
}

TEST_F(LevelSession, RainOnTheHeadCompletesOnceAndOtherParticlesDoNothing) {
  ManHead& head = *engine::findObjectOfType<ManHead>();
  engine::GameObject& spray = engine::createObject("Spray");
  head.onParticleCollision(spray);
  EXPECT_FALSE(head.finish);
  EXPECT_FALSE(controller().attemptEnded());
  engine::GameObject& rain = engine::createObject("Rain");
  // The tag marks this object as rain; the spray was given none. The second hit must leave the
  // finished state as it is.
  rain.tag("rain");
  head.onParticleCollision(rain);
  head.onParticleCollision(rain);
  EXPECT_TRUE(head.finish);
  EXPECT_TRUE(controller().attemptEnded());
  EXPECT_TRUE(man().hasWon());
  EXPECT_EQ(lastSound(), "rain");
}

TEST_F(LevelSession, TheBackKeyOpensThePauseDialogAndClosesItAgain) {
  // One full key stroke: down and up each get a frame of their own, so the next call counts as a
  // new press.
  auto backKey = [this] {
    engine::Input::pushKey(engine::KeyCode::Escape, true);
    frames(1);
    engine::Input::pushKey(engine::KeyCode::Escape, false);
    frames(1);
  };
  runUntil(0.5f);
  backKey();
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::pause));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The press that closes the pause dialog does not open it again.
  backKey();
  frames(30);
  EXPECT_EQ(currentDialog(), -1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
