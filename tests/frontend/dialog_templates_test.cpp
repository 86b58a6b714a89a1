/*
 * Opens the dialog templates through the shipped controller template, kind by kind, and checks
 * that each has the parts the code relies on, animates in, can be left and is gone afterwards. The
 * main test follows one dialog from showing to destruction, with separate paths for the two result
 * dialogs and for the lottery wheel. Two further tests check which template and class a kind gets,
 * and what happens when the controller's list has the wrong length. A log capture lets problems
 * reported along the way fail the test, even if the dialog itself looks right.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/dialog_sale.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_fail.hpp"
#include "frontend/dialog_hint_guide.hpp"
#include "frontend/dialog_no_internet.hpp"
#include "frontend/dialog_pause.hpp"
#include "frontend/dialog_setting.hpp"
#include "frontend/dialog_star_unlock_tip.hpp"
#include "frontend/dialog_video_loading.hpp"
#include "frontend/dialog_win.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// Each instance is a plain function with the same signature, so checks for different classes fit
// in one table of function pointers.
template <class T>
bool isA(Dialog* dialog) {
  return dynamic_cast<T*>(dialog) != nullptr;
}

// The shipped templates, one per kind, through the shipped controller template.
class DialogTemplates : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<int> {
 protected:
  // The base set-up has to run first, as the audio device is put into the engine it prepares.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_P(DialogTemplates, OpensAnimatesAndCloses) {
  const auto kind = static_cast<DialogType>(GetParam());
  // Starts before the controller is made, so errors logged while templates load are caught as
  // well.
  testing_support::LogCapture log;
  auto* object = engine::SceneFiles::instantiate("Dialogs/DialogController");
  ASSERT_NE(object, nullptr);
  DialogController* controller = object->getComponent<DialogController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->baseDialogs.size(), static_cast<std::size_t>(kDialogTypeCount));

  // The win dialog comes with the result of a run, as the level opens it.
  if (kind == DialogType::win)
    DialogWin::showResult(3);
  else
    controller->ShowDialog(kind, DialogShow::REPLACE_CURRENT, "");
  ASSERT_TRUE(controller->isTopDialog(kind));
  // A ref, because the end of the test asks whether the dialog still exists.
  engine::Ref<Dialog> dialog = controller->current;
  EXPECT_EQ(dialog->dialogType, kind);
  ASSERT_TRUE(dialog->anim);
  EXPECT_TRUE(dialog->anim->controller->state("Idle"));
  EXPECT_TRUE(dialog->anim->controller->hasTrigger("show"));
  EXPECT_TRUE(dialog->anim->controller->hasTrigger("hide"));
  // Without a hiding clip of some length there would be nothing to play between Close() and the
  // destruction, which the timing checks below depend on.
  ASSERT_TRUE(dialog->hidingAnimation);
  EXPECT_GT(dialog->hidingAnimation->length, 0.0f);
  EXPECT_NE(dialog->gameObject().getComponent<engine::Canvas>(), nullptr);
  auto* title = dialog->gameObject().findChild("Frame/Header/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->getComponent<engine::Text>()->text.empty());
  EXPECT_TRUE(dialog->showedAnim) << "the opening animation started";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // The dialog has to be in Idle before it is left, since one closed during its opening skips the
  // hide animation.
  seconds(0.5f);
  EXPECT_TRUE(dialog->IsIdle());
  if (kind == DialogType::win || kind == DialogType::lose) {
    // A result is left only through its buttons; the back key is the one to the level grid,
    // and the scene change closes the dialog before it goes.
    std::vector<std::string> built;
    // Replaces the building of scenes with a recorder that reports success, so the test sees which
    // scene was asked for without loading a real level.
    engine::SceneManager::setBuilder([&built](const std::string& name, engine::Scene&) {
      built.push_back(name);
      return true;
    });
    dialog->OnBackPressed();
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    seconds(0.1f);
    EXPECT_EQ(built, std::vector<std::string>{"Level"});
    // Already gone after 0.1 s, where the other kinds are still playing their hide animation at
    // that point.
    EXPECT_FALSE(dialog);
    // With a start of 0, rfind matches only at the beginning of the line, so a line that merely
    // mentions an error further on does not fail the test.
    for (auto& line : log.lines())
      EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    return;
  }
  // Every other dialog can be left: by its close cross or first button, or by the back key.
  engine::Button* leave = nullptr;
  if (kind == DialogType::lottery) {
    // The wheel keeps a spin that is owed: the back key is refused until it is spun, and its
    // close button comes once the prize is paid (the first spin pays its coins at once).
    dialog->OnBackPressed();
    EXPECT_TRUE(controller->isTopDialog(kind)) << "the back key is refused";
    dialog->gameObject().findChild("Frame/BtnSpin")->getComponent<engine::Button>()->click();
    // Waits out the spin, 330 frames, while the time scale is 0.
    seconds(5.5f);
    auto* later = dialog->gameObject().findChild("Frame/BtnLater");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->activeSelf());
    leave = later->getComponent<engine::Button>();
  }
  // The check for leave keeps the wheel's own button from being overwritten by a cross.
  if (auto* cross = dialog->gameObject().findChild("Frame/BtnClose"); cross && !leave)
    leave = cross->getComponent<engine::Button>();
  if (!leave) {
    for (auto* b : dialog->gameObject().getComponentsInChildren<engine::Button>())
      if (!b->onClickCalls.empty()) {
        leave = b;
        break;
      }
  }
  if (leave)
    leave->click();
  else
    dialog->OnBackPressed();
  // Checked without stepping a frame: the stack and the time scale change with the click itself,
  // while the object lives on for its animation.
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  seconds(0.1f);
  ASSERT_TRUE(dialog) << "the hide animation plays";
  // Makes 0.4 s since the click, by which time the hide animation must be over and the dialog
  // destroyed.
  seconds(0.3f);
  EXPECT_FALSE(dialog);
  for (auto& line : log.lines())
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

// The shipped controller names no template: each kind's comes from its name, and the ones
// with a class of their own carry it.
TEST_F(DialogTemplates, EachKindOpensTheTemplateOfItsName) {
  auto* object = engine::SceneFiles::instantiate("Dialogs/DialogController");
  ASSERT_NE(object, nullptr);
  DialogController* controller = object->getComponent<DialogController>();
  for (int i = 0; i < kDialogTypeCount; ++i) {
    const auto kind = static_cast<DialogType>(i);
    EXPECT_EQ(controller->baseDialogs[static_cast<std::size_t>(i)].path,
              "Dialogs/" + std::string(dialogTypeName(kind)));
  }
  struct Case {
    DialogType kind;
    bool (*isItsClass)(Dialog*);
  };
  const Case cases[] = {
      {DialogType::win, &isA<DialogWin>},
      {DialogType::lose, &isA<DialogFail>},
      {DialogType::pause, &isA<DialogPause>},
      {DialogType::starUnlockTip, &isA<DialogStarUnlockTip>},
      {DialogType::setting, &isA<DialogSetting>},
      {DialogType::videoLoading, &isA<DialogVideoLoading>},
      {DialogType::noInternet, &isA<DialogNoInternet>},
      {DialogType::hintGuide, &isA<DialogHintGuide>},
      {DialogType::sale, &isA<DialogSale>},
  };
  for (const Case& c : cases) {
    Dialog* dialog = controller->GetDialog(c.kind, "");
    ASSERT_NE(dialog, nullptr) << dialogTypeName(c.kind);
    EXPECT_TRUE(c.isItsClass(dialog)) << dialogTypeName(c.kind);
    // The dialog was made but not shown, so it is not on the stack and is destroyed directly
    // instead of being closed.
    engine::destroy(dialog->gameObject());
  }
}

TEST_F(DialogTemplates, AListOfTheWrongLengthIsReportedAndTheShippedOnesServe) {
  testing_support::LogCapture log;
  nlohmann::json description = {
      {"name", "Dialogs"},
      {"components",
       {{{"type", "DialogController"},
         {"baseDialogs", {"TestDialogs/plain", "TestDialogs/plain", "TestDialogs/plain"}}}}}};
  auto tree = engine::SceneFiles::buildObject(description, "short_list.json");
  ASSERT_NE(tree, nullptr);
  // The pointer is taken before the tree is moved into the scene. Adopting hands over ownership of
  // the same object, so it stays valid afterwards.
  auto* controller = tree->getComponent<DialogController>();
  // The length is checked as the controller wakes in the scene, so the log capture has to exist
  // before this.
  engine::SceneManager::activeScene().adopt(std::move(tree));
  EXPECT_TRUE(log.contains("baseDialogs lists 3 templates for 21 dialog kinds")) << log.joined();
  ASSERT_EQ(controller->baseDialogs.size(), static_cast<std::size_t>(kDialogTypeCount));
  // Win has index 2, so the short list did name a template for it. Getting the shipped path shows
  // that the whole list is dropped, not just filled up from the fourth entry on.
  EXPECT_EQ(controller->baseDialogs[static_cast<std::size_t>(DialogType::win)].path, "Dialogs/win");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DialogTemplates, ::testing::Range(0, kDialogTypeCount),
                         [](const auto& info) {
                           return std::string(dialogTypeName(static_cast<DialogType>(info.param)));
                         });

}  // namespace
