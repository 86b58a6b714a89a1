/*
 * Drives dialogs through opening, covering, closing and outright destruction on a live
 * DialogController, and checks who is current, what the stack holds, whether the game's time runs
 * and how often the opened and closed events fired. A test opens dialogs through the fixture,
 * steps frames so that animations and end-of-frame destruction can happen, and then reads the
 * controller. Tables of cases feed the parameterized tests for the time scale and the back key,
 * while the popup sound test runs over the dialog kinds. Engine refs stand in for raw pointers
 * where a dialog may die during the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/pref_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/time/time.hpp"
#include "frontend/sound_manager.hpp"
#include "tests/frontend/dialog_fixture.hpp"

using engine::Time;
using D = DialogType;
using S = DialogShow;

namespace {

class DialogLifecycle : public DialogFixture {
 protected:
  // Changes the template entry of one kind, so call it before open(); a dialog already made is not
  // touched.
  void useAnimated(D kind) {
    controller->baseDialogs[static_cast<std::size_t>(kind)] = {"TestDialogs/animated"};
  }
  // A dialog opened from this template stays on the stack when back is pressed.
  void useNoBack(D kind) {
    controller->baseDialogs[static_cast<std::size_t>(kind)] = {"TestDialogs/noback"};
  }
  // Converts to frames at 60 per second. Adding 0.5 rounds to the nearest frame, since the cast
  // alone cuts off the fraction: 0.2 s gives 12 frames, even if the product lands just under 12.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(DialogLifecycle, ClosingTheUpperMakesTheLowerCurrentWithoutASecondOpening) {
  useAnimated(D::pause);
  CountingDialog* lower = open(D::pause);
  int lowerOpened = 0;
  // Added only after open() has shown the dialog, so the first opening is not counted and any
  // count from here on would be a second one.
  lower->onDialogOpened.add(
      engine::Delegate<void(Dialog*)>::bindCallable(this, 3, [&](Dialog*) { ++lowerOpened; }));
  seconds(0.2f);  // opening played, back in Idle
  // Lottery still uses the plain template here, so it leaves without a hide animation and one
  // frame is enough.
  open(D::lottery, S::OVER_CURRENT)->Close();
  frames(1);

  EXPECT_EQ(controller->current.get(), lower);
  EXPECT_EQ(lower->showCalls, 2);  // shown again through SHOW_PREVIOUS
  EXPECT_TRUE(lower->showedAnim);
  EXPECT_EQ(lowerOpened, 0) << "no second opening animation";
  EXPECT_TRUE(lower->anim->isInState("Idle"));
  EXPECT_EQ(opened, 3);  // pause, lottery, pause again
}

TEST_F(DialogLifecycle, ClosingLoadingMakesTheLowerCurrentWithoutShowingIt) {
  CountingDialog* lower = open(D::pause);
  open(D::Loading, S::OVER_CURRENT);
  controller->CloseDialog(D::Loading);
  frames(1);
  EXPECT_EQ(controller->current.get(), lower);
  // Still 1, where closing a lottery dialog gave 2: after Loading the lower dialog only becomes
  // current again. The opened event therefore stays at 2, for pause and Loading.
  EXPECT_EQ(lower->showCalls, 1);
  EXPECT_EQ(opened, 2);
  // Pause is still open, so closing Loading must not restart the game.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(DialogLifecycle, StackEmptiedFiresOnlyWithTheLastClose) {
  open(D::pause);
  open(D::lottery);
  open(D::lotteryTripple);
  std::vector<int> afterEach;
  for (int i = 0; i < 3; ++i) {
    controller->CloseCurrentDialog();
    frames(1);
    // Stores the running total, not the change, so {0, 0, 1} means that the event came with the
    // third close and not before.
    afterEach.push_back(closed);
  }
  EXPECT_EQ(afterEach, (std::vector<int>{0, 0, 1}));
}

struct TimeCase {
  const char* name;
  // Time scale set before the first dialog opens. It has to come back after the last close, so 0.5
  // must return as 0.5 and not as 1.
  float running;
  std::vector<S> opens;         // kinds pause, lottery, win in this order
  // Leaves out a dialog that a later open replaced, as that one is already closed.
  std::vector<int> closeOrder;  // indices into the opened dialogs
  std::vector<float> after;     // time scale after each close
};

// GoogleTest finds this overload through the type's namespace and prints the case name in a
// failure message instead of the raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.name;
}

class TimeScale : public DialogLifecycle, public ::testing::WithParamInterface<TimeCase> {};

// Opens the dialogs of the case in order, closes them in closeOrder and compares the time scale
// after each close. In middle_closes_first, closing 1 and then 0 leaves dialog 2 in front, so the
// scale stays 0 twice and returns to 1 only with the third close.
TEST_P(TimeScale, RunsAgainOnlyWhenTheLastDialogCloses) {
  const TimeCase& c = GetParam();
  Time::timeScale(c.running);
  const D kinds[] = {D::pause, D::lottery, D::win};
  // Refs become empty when their dialog is destroyed, so the assertion in the closing loop stops
  // the test before a dead dialog is used.
  std::vector<engine::Ref<CountingDialog>> dialogs;
  for (std::size_t i = 0; i < c.opens.size(); ++i) {
    dialogs.emplace_back(open(kinds[i], c.opens[i]));
    // Holds after each open, also after a replacement, where the closing dialog has just given the
    // time back.
    EXPECT_EQ(Time::timeScale(), 0.0f);
  }
  std::vector<float> after;
  for (int index : c.closeOrder) {
    ASSERT_TRUE(dialogs[static_cast<std::size_t>(index)]);
    dialogs[static_cast<std::size_t>(index)]->Close();
    frames(1);
    after.push_back(Time::timeScale());
  }
  EXPECT_EQ(after, c.after);
}

const TimeCase kTimeCases[] = {
    {"one", 1.0f, {S::OVER_CURRENT}, {0}, {1.0f}},
    {"slow_motion_kept", 0.5f, {S::OVER_CURRENT}, {0}, {0.5f}},
    {"two_over_top_first", 1.0f, {S::OVER_CURRENT, S::OVER_CURRENT}, {1, 0}, {0.0f, 1.0f}},
    {"two_stacked_top_first", 1.0f, {S::OVER_CURRENT, S::STACK}, {1, 0}, {0.0f, 1.0f}},
    // The replaced dialog gives the time back before the new one takes it.
    {"replace_keeps_the_running_value", 1.0f, {S::OVER_CURRENT, S::REPLACE_CURRENT}, {1}, {1.0f}},
    // A covered dialog that closes first must not start the game under the one in front.
    {"lower_closes_first", 1.0f, {S::OVER_CURRENT, S::OVER_CURRENT}, {0, 1}, {0.0f, 1.0f}},
    {"middle_closes_first",
     1.0f,
     {S::OVER_CURRENT, S::OVER_CURRENT, S::OVER_CURRENT},
     {1, 0, 2},
     {0.0f, 0.0f, 1.0f}},
};

// The case name becomes part of the test name, so it has to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, TimeScale, ::testing::ValuesIn(kTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogLifecycle, ClosingACoveredDialogTakesItOffTheStack) {
  CountingDialog* lower = open(D::pause);
  CountingDialog* upper = open(D::lottery);
  lower->Close();
  frames(1);
  EXPECT_EQ(stackKinds(), std::vector<D>{D::lottery});
  EXPECT_EQ(controller->current.get(), upper);
  // The event belongs to the stack running empty, not to a single dialog closing, and the upper
  // one is still there.
  EXPECT_EQ(closed, 0);

  upper->Close();
  frames(1);
  EXPECT_TRUE(controller->dialogs.empty());
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(liveDialogs(), 0u);
}

TEST_F(DialogLifecycle, HideAnimationDelaysTheDestructionInRealTime) {
  useAnimated(D::lottery);
  open(D::pause);  // keeps the time scale at 0 throughout
  CountingDialog* dialog = open(D::lottery);
  engine::Ref<CountingDialog> handle = dialog;
  int completed = 0;
  dialog->onDialogCompleteClosed.add(
      engine::Delegate<void()>::bindCallable(this, 4, [&] { ++completed; }));
  // Lets the opening finish. A dialog closed before it reaches Idle skips its hide animation, and
  // the checks below would fail.
  seconds(0.2f);

  dialog->Close();
  EXPECT_TRUE(controller->isTopDialog(D::pause)) << "the stack is up to date at once";
  // Close() has only asked for the hide animation; the animator is still in its old state until a
  // frame runs.
  EXPECT_TRUE(dialog->anim->getCurrentAnimatorStateInfo(0).isName("Idle"));
  // The two waits bracket the end of the hide animation: it still plays after 0.4 s and is over by
  // 0.6 s. As the time scale is 0 all along, an animation on scaled time would not move and the
  // dialog would stay.
  seconds(0.4f);
  ASSERT_TRUE(handle) << "still playing its hide animation";
  EXPECT_TRUE(handle->anim->isInState("hide"));
  EXPECT_EQ(completed, 0);
  seconds(0.2f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(DialogLifecycle, ADialogNotIdleClosesAtOnce) {
  useAnimated(D::lottery);
  engine::Ref<CountingDialog> handle = open(D::lottery);
  frames(2);  // the opening animation plays
  ASSERT_TRUE(handle->anim->isInState("show"));
  handle->Close();
  // One frame is enough because there is no hide animation to wait for, unlike a dialog closed
  // from Idle, which lives on for more than 0.4 s.
  frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(DialogLifecycle, CloseRunsOncePerDialog) {
  useAnimated(D::lottery);
  CountingDialog* first = open(D::lottery);
  engine::Ref<CountingDialog> handle = first;
  int completed = 0;
  first->onDialogCompleteClosed.add(
      engine::Delegate<void()>::bindCallable(this, 5, [&] { ++completed; }));
  seconds(0.2f);
  first->Close();
  // The time runs again as soon as Close() is called, not when the hide animation ends. That is
  // why a later repeat of the close could wrongly release the time held by another dialog.
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // A new dialog opens while the first one still plays its hide animation; a second close of
  // the first (a button pressed twice) must not start the game under it.
  CountingDialog* second = open(D::pause);
  frames(1);
  ASSERT_TRUE(handle);
  handle->Close();
  // DoClose() is called directly as well, so the guard against a second close has to cover both
  // ways in.
  handle->DoClose();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(controller->current.get(), second);
  EXPECT_EQ(stackKinds(), std::vector<D>{D::pause});

  // Long enough for the first dialog's hide animation to end, so a completion event fired by the
  // repeated calls would show up as a count above 1.
  seconds(0.6f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);  // only when the first left the stack
}

TEST_F(DialogLifecycle, ADialogClosedThisFrameCanStillBeTouched) {
  CountingDialog* dialog = open(D::pause);
  engine::Ref<CountingDialog> handle = dialog;
  testing_support::LogCapture log;
  dialog->Close();
  // Destruction waits for the end of the frame: the object can still be read and asked.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(dialog->isClosing());
  // Showing a closing dialog must be refused with a log line. If it were pushed again, the stack
  // would hold an object that is destroyed at the end of this frame.
  controller->ShowDialog(dialog, S::OVER_CURRENT);
  dialog->Close();
  dialog->OnBackPressed();
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_TRUE(controller->dialogs.empty());
  EXPECT_TRUE(log.contains("is closing; not shown")) << log.joined();
  frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Close() ran twice and back was pressed once more, yet the emptied stack is reported a single
  // time.
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogLifecycle, ADialogDestroyedWithoutClosingLeavesNoStaleEntry) {
  CountingDialog* lower = open(D::pause);
  CountingDialog* middle = open(D::lottery);
  open(D::win);
  // Goes around Close(), so the controller has had no close call for the middle entry of the
  // stack.
  engine::destroy(middle->gameObject());  // its scene part went away
  frames(1);
  // Closes win, the top. The entry beneath it is dead, so the controller has to pass over it and
  // make pause current.
  controller->CloseCurrentDialog();
  frames(1);
  EXPECT_EQ(controller->current.get(), lower);
  EXPECT_EQ(stackKinds(), std::vector<D>{D::pause});
}

// The popup sound: once per dialog, never for four kinds.
class PopupSound : public DialogLifecycle, public ::testing::WithParamInterface<int> {};

TEST_P(PopupSound, PlayedOnFirstShowOnly) {
  const auto kind = static_cast<D>(GetParam());
  // The expected result is written out here on its own, so a change to which kinds are silent must
  // be made in this list too.
  const bool silent =
      kind == D::Loading || kind == D::win || kind == D::lose || kind == D::lotteryTripple;
  // The device keeps counting over the whole test, so only differences between two readings are
  // compared.
  const long before = audio->playsStarted();
  open(kind);
  EXPECT_EQ(audio->playsStarted() - before, silent ? 0 : 1);
  if (!silent) {
    ASSERT_NE(audio->lastClip(), nullptr);
    EXPECT_EQ(audio->lastClip()->name, "popup");
  }

  // Covered, then shown again when the cover closes: no second popup.
  const long shown = audio->playsStarted();
  controller->baseDialogs[static_cast<std::size_t>(D::Loading)] = {"TestDialogs/plain"};
  // The cover is a Loading dialog, itself silent, so any new sound after this point could only
  // come from the covered dialog being shown again.
  CountingDialog* cover = open(D::Loading, S::STACK);
  cover->Close();
  frames(1);
  ASSERT_TRUE(controller->isTopDialog(kind));
  EXPECT_EQ(audio->playsStarted(), shown);
}

// The end of the range is left out, so the parameters run from 0 to kDialogTypeCount - 1, one test
// for each kind value.
INSTANTIATE_TEST_SUITE_P(EveryKind, PopupSound, ::testing::Range(0, kDialogTypeCount),
                         [](const auto& info) {
                           return std::string(dialogTypeName(static_cast<D>(info.param)));
                         });

TEST_F(DialogLifecycle, NoPopupWithEffectsSwitchedOff) {
  // Has to come before open(), as the popup belongs to the first show.
  PrefManager::setSoundEnable(false);
  open(D::pause);
  EXPECT_EQ(audio->playsStarted(), 0);
}

struct BackCase {
  const char* name;
  std::vector<std::pair<D, S>> opens;
  // Applies to the dialog opened last; those beneath it keep the normal template.
  bool noBackOnTop;
  std::vector<D> afterOnePress;
  std::vector<D> afterTwoPresses;
};

void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.name;
}

class BackKey : public DialogLifecycle, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClosesOnlyTheDialogInFront) {
  const BackCase& c = GetParam();
  for (std::size_t i = 0; i < c.opens.size(); ++i) {
    const bool last = i + 1 == c.opens.size();
    // The entry changes just before the last open, so dialogs opened earlier in the case have
    // already been made from the old one.
    if (last && c.noBackOnTop) useNoBack(c.opens[i].first);
    open(c.opens[i].first, c.opens[i].second);
  }
  frames(1);
  pressBack();
  EXPECT_EQ(stackKinds(), c.afterOnePress);
  pressBack();
  EXPECT_EQ(stackKinds(), c.afterTwoPresses);
}

// When the top dialog ignores back, the press is used up there: in top_ignores_back_lower_waits
// neither press reaches pause, although pause itself would close.
const BackCase kBackCases[] = {
    {"one", {{D::pause, S::OVER_CURRENT}}, false, {}, {}},
    {"one_without_close_on_back", {{D::pause, S::OVER_CURRENT}}, true, {D::pause}, {D::pause}},
    {"two_kinds_over",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::OVER_CURRENT}},
     false,
     {D::pause},
     {}},
    {"two_kinds_stacked",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::STACK}},
     false,
     {D::pause},
     {}},
    // Same kind twice: one press, one dialog.
    {"same_kind_twice",
     {{D::manUnlock, S::OVER_CURRENT}, {D::manUnlock, S::OVER_CURRENT}},
     false,
     {D::manUnlock},
     {}},
    {"top_ignores_back_lower_waits",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::OVER_CURRENT}},
     true,
     {D::pause, D::lottery},
     {D::pause, D::lottery}},
};

TEST_F(DialogLifecycle, OnePressClosesOneDialogWhateverTheUpdateOrder) {
  // The upper dialog is made first, so it runs its update before the lower one, which becomes
  // current in the middle of the frame.
  Dialog* upper = controller->GetDialog(D::lottery, "");
  Dialog* lower = controller->GetDialog(D::pause, "");
  // Shown in the reverse of the order they were made, which puts the lottery dialog on top of
  // pause.
  controller->ShowDialog(lower, S::OVER_CURRENT);
  controller->ShowDialog(upper, S::OVER_CURRENT);
  frames(1);
  pressBack();
  // Were the same press also seen by pause once it became current, the stack would be empty here.
  EXPECT_EQ(stackKinds(), std::vector<D>{D::pause});
}

INSTANTIATE_TEST_SUITE_P(Dialogs, BackKey, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
