/*
 * Checks what the controller does with a new dialog depending on the show option and on what is
 * already open, and then how it makes, refuses, finds and closes dialogs by kind. The table test
 * opens the dialogs listed as already there, opens one more, and compares stack, active objects,
 * canvas order, live objects and time scale one frame later. That frame matters, because refused
 * and replaced dialogs are destroyed only when it ends. The remaining tests call the controller
 * directly, covering missing templates and a second controller in the scene.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/time/time.hpp"
#include "tests/frontend/dialog_fixture.hpp"

using engine::Time;
using D = DialogType;
using S = DialogShow;

namespace {

// One row of the table: the starting stack, the open under test and the state expected a frame
// later.
struct PolicyCase {
  const char* name;
  std::vector<std::pair<D, S>> before;  // opened first, in order
  D kind;
  S option;
  std::vector<D> stack;      // bottom first, one frame later
  // Runs parallel to stack. A dialog covered through STACK is expected inactive, one covered
  // through OVER_CURRENT active.
  std::vector<bool> active;  // of each dialog on the stack
  // False also means that the new dialog was refused, and the test then expects it to be
  // destroyed.
  bool newIsCurrent;
  // Compared only if newIsCurrent is true, so refused cases just hold 0. From the template's 10,
  // each OVER_CURRENT adds 20 to the order of the dialog in front: 10, 30, 50. STACK keeps 10, as
  // it hides the one below. REPLACE_CURRENT takes the order of the dialog it replaces, so 30 over
  // a lottery opened with OVER_CURRENT but 10 over one opened with STACK.
  int newOrder;      // canvas sorting order of the new dialog when shown
  // Replacing the sole open dialog counts as 1, because the stack is empty for a moment between
  // the two.
  int stackEmptied;  // onDialogsClosed calls
};

void PrintTo(const PolicyCase& c, std::ostream* os) {
  *os << c.name;
}

class Policies : public DialogFixture, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(Policies, StackCurrentOrderAndTime) {
  const PolicyCase& c = GetParam();
  for (auto [kind, option] : c.before)
    open(kind, option);
  // Lets the starting dialogs settle first, so that the frame after the new open shows the effect
  // of that open alone.
  frames(1);

  CountingDialog* fresh = open(c.kind, c.option);
  ASSERT_NE(fresh, nullptr);
  // Becomes empty when the dialog is destroyed, whereas the raw pointer would dangle after the
  // next frame.
  engine::Ref<Dialog> handle = fresh;
  EXPECT_EQ(fresh->dialogType, c.kind);
  // Read before the frame runs, because a refused dialog no longer exists after it.
  const int order = orderOf(*fresh);
  frames(1);

  EXPECT_EQ(stackKinds(), c.stack);
  std::vector<bool> active;
  for (auto& d : controller->dialogs)
    active.push_back(d && d->gameObject().activeSelf());
  EXPECT_EQ(active, c.active);
  // The extra test of handle matters when both refs are empty: two null pointers compare equal,
  // and a destroyed dialog would otherwise pass as current.
  EXPECT_EQ(controller->current.get() == handle.get() && handle, c.newIsCurrent);
  if (c.newIsCurrent) {
    EXPECT_EQ(order, c.newOrder);
  } else {
    EXPECT_FALSE(handle) << "a refused dialog is destroyed";
  }
  // Closed and refused dialogs are gone; nothing else is left behind.
  const std::size_t offStack = c.option == S::SHOW_PREVIOUS && c.newIsCurrent ? 1 : 0;
  EXPECT_EQ(liveDialogs(), c.stack.size() + offStack);
  EXPECT_EQ(closed, c.stackEmptied);
  // Some dialog is in front at the end of every case, even where the new one was refused, so the
  // time must stand still.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// P pause, L lottery, W win, H shop. Template order is 10.
const PolicyCase kCases[] = {
    {"none_dont_show", {}, D::win, S::DONT_SHOW_IF_OTHERS_SHOWING, {D::win}, {true}, true, 10, 0},
    {"none_replace", {}, D::win, S::REPLACE_CURRENT, {D::win}, {true}, true, 10, 0},
    {"none_stack", {}, D::win, S::STACK, {D::win}, {true}, true, 10, 0},
    {"none_over", {}, D::win, S::OVER_CURRENT, {D::win}, {true}, true, 10, 0},
    {"none_show_previous_shows_without_push", {}, D::win, S::SHOW_PREVIOUS, {}, {}, true, 10, 0},

    {"one_dont_show",
     {{D::pause, S::OVER_CURRENT}},
     D::win,
     S::DONT_SHOW_IF_OTHERS_SHOWING,
     {D::pause},
     {true},
     false,
     0,
     0},
    {"one_replace",
     {{D::pause, S::OVER_CURRENT}},
     D::win,
     S::REPLACE_CURRENT,
     {D::win},
     {true},
     true,
     10,
     1},
    {"one_stack_hides_current",
     {{D::pause, S::OVER_CURRENT}},
     D::win,
     S::STACK,
     {D::pause, D::win},
     {false, true},
     true,
     10,
     0},
    {"one_over_plus_20",
     {{D::pause, S::OVER_CURRENT}},
     D::win,
     S::OVER_CURRENT,
     {D::pause, D::win},
     {true, true},
     true,
     30,
     0},
    {"shop_over_shop_refused",
     {{D::shop, S::OVER_CURRENT}},
     D::shop,
     S::OVER_CURRENT,
     {D::shop},
     {true},
     false,
     0,
     0},
    {"shop_replace_shop_refused",
     {{D::shop, S::OVER_CURRENT}},
     D::shop,
     S::REPLACE_CURRENT,
     {D::shop},
     {true},
     false,
     0,
     0},
    {"shop_stack_shop_refused",
     {{D::shop, S::OVER_CURRENT}},
     D::shop,
     S::STACK,
     {D::shop},
     {true},
     false,
     0,
     0},

    {"two_dont_show",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::OVER_CURRENT}},
     D::win,
     S::DONT_SHOW_IF_OTHERS_SHOWING,
     {D::pause, D::lottery},
     {true, true},
     false,
     0,
     0},
    {"two_replace_reshows_lower_and_takes_order",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::OVER_CURRENT}},
     D::win,
     S::REPLACE_CURRENT,
     {D::pause, D::win},
     {true, true},
     true,
     30,
     0},
    {"two_replace_reactivates_hidden_lower",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::STACK}},
     D::win,
     S::REPLACE_CURRENT,
     {D::pause, D::win},
     {true, true},
     true,
     10,
     0},
    {"two_stack",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::OVER_CURRENT}},
     D::win,
     S::STACK,
     {D::pause, D::lottery, D::win},
     {true, false, true},
     true,
     10,
     0},
    {"two_over_plus_20_again",
     {{D::pause, S::OVER_CURRENT}, {D::lottery, S::OVER_CURRENT}},
     D::win,
     S::OVER_CURRENT,
     {D::pause, D::lottery, D::win},
     {true, true, true},
     true,
     50,
     0},
    {"shop_only_checks_the_current_kind",
     {{D::shop, S::OVER_CURRENT}, {D::pause, S::OVER_CURRENT}},
     D::shop,
     S::OVER_CURRENT,
     {D::shop, D::pause, D::shop},
     {true, true, true},
     true,
     50,
     0},
};

INSTANTIATE_TEST_SUITE_P(ZeroOneTwoOpen, Policies, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DialogControllerTest : public DialogFixture {};

TEST_F(DialogControllerTest, ShowByKindWhileAnyIsCurrentMakesAndDropsTheInstance) {
  CountingDialog* pause = open(D::pause);
  // No option is given, and with pause in front the default leaves the stack alone. The win dialog
  // is still made first, so the live count checks that it does not stay in the scene.
  controller->ShowDialog(D::win);
  frames(1);
  EXPECT_EQ(stackKinds(), std::vector<D>{D::pause});
  EXPECT_EQ(controller->current.get(), pause);
  EXPECT_EQ(liveDialogs(), 1u);
  EXPECT_EQ(opened, 1);
}

TEST_F(DialogControllerTest, GetDialogWritesKindAndSourceBeforeTheCopyWakes) {
  // Moves the controller away from the origin, so the position checks can tell a copy placed at
  // the controller from one left at zero.
  controller->transform().position(engine::Vec3(3, 4, 0));
  auto* dialog = dynamic_cast<CountingDialog*>(controller->GetDialog(D::manUnlock, "NoCoins"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dialogType, D::manUnlock);
  EXPECT_EQ(dialog->from, "NoCoins");
  // Holds what the dialog saw while waking. If the source were written only after the copy woke,
  // from would still match but this would not.
  EXPECT_EQ(dialog->fromAtAwake, "NoCoins");
  EXPECT_EQ(dialog->transform().position().x, 3.0f);
  EXPECT_EQ(dialog->transform().position().y, 4.0f);
  // Made, not shown.
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(dialog->showCalls, 0);
  // Making a dialog must not stop the game; that comes with showing it.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DialogControllerTest, KindWithoutTemplateIsLoggedAndShowsNothing) {
  testing_support::LogCapture log;
  // Leaves indices 0 to 19, so sale, which is 20, lies past the end of the list, while win, which
  // is 2, is still inside it.
  controller->baseDialogs.resize(static_cast<std::size_t>(D::sale));  // no template for sale
  EXPECT_EQ(controller->GetDialog(D::sale, ""), nullptr);
  controller->ShowDialog(D::sale, S::OVER_CURRENT, "");
  // The second way to lack a template: the entry exists but is empty. Both ways must end in the
  // same log message and in no dialog.
  controller->baseDialogs[static_cast<std::size_t>(D::win)] = {};
  controller->ShowDialog(D::win, S::OVER_CURRENT, "");
  frames(1);
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(liveDialogs(), 0u);
  EXPECT_TRUE(log.contains("no template for dialog sale (20)")) << log.joined();
  EXPECT_TRUE(log.contains("no template for dialog win (2)")) << log.joined();
}

TEST_F(DialogControllerTest, CloseByKindOnlyClosesTheCurrentOne) {
  open(D::pause);
  open(D::lottery);
  controller->CloseDialog(D::pause);  // below, not current
  frames(1);
  EXPECT_EQ(stackKinds(), (std::vector<D>{D::pause, D::lottery}));
  EXPECT_TRUE(controller->IsDialogShowing(D::lottery));
  EXPECT_TRUE(controller->isTopDialog(D::lottery));
  EXPECT_FALSE(controller->isTopDialog(D::pause));

  controller->CloseDialog(D::lottery);
  frames(1);
  EXPECT_EQ(stackKinds(), std::vector<D>{D::pause});
  controller->CloseCurrentDialog();
  frames(1);
  EXPECT_FALSE(controller->IsDialogShowing());
  controller->CloseCurrentDialog();  // nothing open: nothing happens
  // Still 1: closing with an empty stack does not report it as emptied again.
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogControllerTest, TheControllerMadeLastServes) {
  EXPECT_EQ(DialogController::instance.get(), controller);
  auto* second = engine::createObject("Dialogs2").addComponent<DialogController>();
  EXPECT_EQ(DialogController::instance.get(), second);
  engine::destroy(second->gameObject());
  frames(1);
  // The first controller is still in the scene, but the instance does not fall back to it when the
  // newer one goes.
  EXPECT_FALSE(DialogController::instance);
}

}  // namespace
