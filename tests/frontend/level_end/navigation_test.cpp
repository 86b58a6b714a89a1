/*
 * Follows the win, lose and pause dialogs from opening to the scene or the game they give way to.
 * The tests open a dialog through the controller, click a button or press Escape, and compare the
 * scene requested with the one the fixture's builder recorded. Dialogs are held in a Ref, which
 * turns empty when the object is destroyed, so a test can ask whether the dialog is gone. The time
 * scale is checked along the way: 0 while a dialog holds the game, 1 once it is left.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/time/time.hpp"
#include "frontend/dialog_fail.hpp"
#include "frontend/dialog_pause.hpp"
#include "frontend/dialog_win.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "frontend/section_controller.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// Where each button of the level-end and pause dialogs leads.
struct Route {
  const char* name;
  DialogType kind;
  const char* button;
  // Zero-based indices into the fixture's catalogue.
  std::int32_t section, level;
  // A menu scene, or section name and scene number: from (0, 1), which is "fall_2", the next
  // button leads to "fall_3".
  const char* scene;
};

// Level (0, 3) is the last of "fall". The section after it opens at 6 stars and no stars are
// stored here, so the next button ends at the section list.
const Route kRoutes[] = {
    {"WinNext", DialogType::win, "Frame/BtnNext", 0, 1, "fall_3"},
    {"WinRetry", DialogType::win, "Frame/BtnRetry", 0, 1, "fall_2"},
    {"WinLevels", DialogType::win, "Frame/BtnLevels", 0, 1, "Level"},
    {"WinNextIntoALockedSection", DialogType::win, "Frame/BtnNext", 0, 3, "Section"},
    {"FailReplay", DialogType::lose, "Frame/BtnReplay", 1, 0, "seesaw_5"},
    {"FailLevels", DialogType::lose, "Frame/BtnLevels", 1, 0, "Level"},
    {"FailHome", DialogType::lose, "Frame/BtnHome", 1, 0, "Home"},
    {"PauseLevels", DialogType::pause, "Frame/BtnLevels", 0, 2, "Level"},
    {"PauseHome", DialogType::pause, "Frame/BtnHome", 0, 2, "Home"},
};

class DialogRoutes : public LevelEndTest, public ::testing::WithParamInterface<Route> {};

TEST_P(DialogRoutes, LeadToTheirSceneAndCloseTheDialogFirst) {
  const Route& r = GetParam();
  playing(r.section, r.level);
  // A static flag outlives a test, so it is cleared before and after.
  SectionController::showStarUnlockTip = false;
  controller->ShowDialog(r.kind, DialogShow::REPLACE_CURRENT, "");
  engine::Ref<Dialog> dialog = controller->current;
  ASSERT_TRUE(dialog);
  seconds(3.0f);  // the win dialog's buttons are all out
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);

  // Heard just before the load starts, after the dialog's own subscription.
  bool closedBeforeLoad = false;
  auto heard = engine::Delegate<void()>::bindCallable(
      this, 1, [&] { closedBeforeLoad = dialog && dialog->isClosing(); });
  SceneAnimCoverManager::Instance()->actionBeforeLoadScene.add(heard);

  click(*dialog, r.button);
  ASSERT_FALSE(requestedScenes().empty());
  // The request is there as soon as the click returns; the load itself comes frames later, which
  // is why loadedScene has to run some.
  EXPECT_EQ(requestedScenes().back(), r.scene);
  EXPECT_EQ(loadedScene(), r.scene);
  EXPECT_TRUE(closedBeforeLoad);
  EXPECT_FALSE(dialog);
  // The lambda refers to locals of this test, so the manager's list must not keep it after the
  // test returns.
  SceneAnimCoverManager::Instance()->actionBeforeLoadScene.remove(heard);
  // The loaded scene replaced the one that held the controller.
  DialogController* now = DialogController::instance.get();
  // No controller at all also counts as no dialog showing, since the recorded load builds an empty
  // scene.
  EXPECT_FALSE(now && now->IsDialogShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  SectionController::showStarUnlockTip = false;
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogRoutes, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, LeavingThePauseMenuSkipsItsHideAnimation) {
  auto* pause = show<DialogPause>(DialogType::pause);
  seconds(0.5f);
  // A precondition: if the flag were already off, the check after the click would prove nothing.
  ASSERT_TRUE(pause->hidingAnimation);
  engine::Ref<Dialog> dialog = pause;
  click(*pause, "Frame/BtnHome");
  // The dialog is still alive right after the click, so the raw pointer can be read here; after
  // the load only the Ref may be asked.
  EXPECT_FALSE(pause->hidingAnimation);
  // Destroyed by the close the scene change brings, not after a hide animation.
  EXPECT_EQ(loadedScene(), "Home");
  EXPECT_FALSE(dialog);
}

TEST_F(LevelEndTest, PauseAndResumeGiveGameTimeBack) {
  seconds(0.5f);
  const double before = engine::Time::time();
  auto* pause = show<DialogPause>(DialogType::pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  seconds(1.0f);
  // Exact equality holds because frames at time scale 0 add nothing to the game time.
  EXPECT_EQ(engine::Time::time(), before);
  EXPECT_EQ(text(*pause, "Frame/Header/Title"), "LEVEL 1");

  click(*pause, "Frame/BtnResume");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(controller->IsDialogShowing());
  seconds(1.0f);
  // The tolerance of 0.02 covers one frame, about 0.017 seconds.
  EXPECT_NEAR(engine::Time::time(), before + 1.0f, 0.02f);

  // The close cross and the back key resume as well.
  for (int way = 0; way < 2; ++way) {
    pause = show<DialogPause>(DialogType::pause);
    seconds(0.5f);
    if (way == 0) {
      click(*pause, "Frame/BtnClose");
    } else {
      engine::Input::pushKey(engine::KeyCode::Escape, true);
      frames(1);
      engine::Input::pushKey(engine::KeyCode::Escape, false);
    }
    // Checked before further frames run: time must flow again at once, not after the dialog has
    // finished leaving.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << way;
    seconds(0.5f);
  }
}

TEST_F(LevelEndTest, FailDialogShowsTheLevelAndTheStarTotal) {
  // Stars in both sections show that the total spans the catalogue: 3 + 2 of 6 levels x 3 gives
  // "5/18". Level (1, 1) follows the four levels of "fall" as the second of its section, hence
  // "LEVEL 6".
  PrefManager::setStar(0, 0, 3);
  PrefManager::setStar(1, 1, 2);
  playing(1, 1);
  auto* fail = show<DialogFail>(DialogType::lose);
  frames(1);
  EXPECT_EQ(text(*fail, "Frame/Header/Title"), "LEVEL 6");
  EXPECT_EQ(text(*fail, "Frame/StarCount/Count"), "5/18");
  EXPECT_EQ(PrefManager::getStar(1, 1), 2) << "a loss stores nothing";
}

}  // namespace

namespace {

TEST_F(LevelEndTest, OnlyTheLevelDialogsCloseBeforeASceneLoadAndLeaveTheListWhenGone) {
  auto& beforeLoad = SceneAnimCoverManager::Instance()->actionBeforeLoadScene;
  // Others may listen too, so the size with no dialog open is the baseline rather than zero.
  const std::size_t idle = beforeLoad.size();
  for (DialogType kind : {DialogType::win, DialogType::lose, DialogType::pause}) {
    controller->ShowDialog(kind, DialogShow::REPLACE_CURRENT, "");
    engine::Ref<Dialog> dialog = controller->current;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(beforeLoad.size(), idle + 1) << dialogTypeName(kind);
    dialog->Close();
    seconds(1.0f);
    EXPECT_FALSE(dialog);
    // An entry too many would mean that the list still holds the subscription of a destroyed
    // dialog.
    EXPECT_EQ(beforeLoad.size(), idle) << dialogTypeName(kind);
  }
  controller->ShowDialog(DialogType::setting, DialogShow::REPLACE_CURRENT, "");
  EXPECT_EQ(beforeLoad.size(), idle);
}

// A result is left only through its buttons: no close cross, and the back key leads where the
// "levels" button does.
class ResultDialogs : public LevelEndTest, public ::testing::WithParamInterface<DialogType> {};

TEST_P(ResultDialogs, TheBackKeyActsAsTheLevelsButton) {
  playing(0, 1);
  controller->ShowDialog(GetParam(), DialogShow::REPLACE_CURRENT, "");
  engine::Ref<Dialog> dialog = controller->current;
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->gameObject().findChild("Frame/BtnClose"), nullptr);
  // Much shorter than the three seconds the route test waits for the win dialog's buttons, so the
  // back key must work before they are all out.
  seconds(0.5f);
  engine::Input::pushKey(engine::KeyCode::Escape, true);
  frames(1);
  engine::Input::pushKey(engine::KeyCode::Escape, false);
  // Exactly one: pressing and releasing the key must not ask for the scene twice.
  ASSERT_EQ(requestedScenes().size(), 1u);
  EXPECT_EQ(requestedScenes().back(), "Level");
  EXPECT_EQ(loadedScene(), "Level");
  seconds(0.5f);
  EXPECT_FALSE(dialog);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultDialogs, ::testing::Values(DialogType::win, DialogType::lose),
                         [](const auto& info) { return std::string(dialogTypeName(info.param)); });

}  // namespace
