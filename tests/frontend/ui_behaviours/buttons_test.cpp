/*
 * Exercises the buttons that change scene or open a dialog, and the rule that one back key press
 * is spent only once. Objects are built from JSON as a scene file would describe them, then
 * clicked or sent key events while frames are stepped by hand. Scene changes are read from the
 * request list of SceneAnimCoverManager, and dialogs from the controller of the dialog fixture.
 * Components react only after their first frame, so the tests run one between creating a button
 * and using it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frontend/button_base.hpp"
#include "frontend/button_go_to_scene.hpp"
#include "frontend/button_open_dialog.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "tests/frontend/dialog_fixture.hpp"

namespace {

// Overrides OnClick with a counter, so a test can see how often the base class passed a click on.
class CountingButton : public ButtonBase {
 public:
  int clicks = 0;
  void OnClick() override { ++clicks; }
};

// An object as a scene file describes it, alive in the current scene.
engine::GameObject& spawn(const nlohmann::json& description) {
  auto tree = engine::SceneFiles::buildObject(description, "buttons_test");
  // The scene takes ownership of the tree; callers get a plain reference that ends with the
  // object.
  return engine::SceneManager::activeScene().adopt(std::move(tree));
}

// Press and release each get a frame of their own, so the key is up again on return and the next
// call counts as a new press.
void pressBackKey() {
  engine::Input::pushKey(engine::KeyCode::Escape, true);
  engine::Runtime::step(1.0f / 60.0f);
  engine::Input::pushKey(engine::KeyCode::Escape, false);
  engine::Runtime::step(1.0f / 60.0f);
}

// Returns the manager's own list by reference, so clearing it through this call really empties it.
std::vector<std::string>& requestedScenes() {
  return SceneAnimCoverManager::Instance()->requested;
}

}  // namespace

// The request list sits in a shared instance, so it is cleared on both sides of a test: before it
// against leftovers, and after it, while the base fixture is still up, so that nothing is passed
// on.
class ButtonsTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    requestedScenes().clear();
  }
  void TearDown() override {
    requestedScenes().clear();
    DialogFixture::TearDown();
  }

  // Builds a button that leads to "TestTarget". The caller has to run a frame before the button
  // hears clicks or keys.
  ButtonGoToScene* backButton(bool acceptKeyBack) {
    engine::GameObject& o = spawn({{"name", "Back"},
                                   {"components",
                                    {{{"type", "RectTransform"}},
                                     {{"type", "Button"}},
                                     {{"type", "ButtonGoToScene"},
                                      {"scene", "TestTarget"},
                                      {"acceptKeyBack", acceptKeyBack}}}}});
    return o.getComponent<ButtonGoToScene>();
  }
};

TEST_F(ButtonsTest, ButtonBaseListensFromTheFirstFrameAndCallsTheOverride) {
  engine::GameObject& o = engine::createObject("Button");
  auto* button = o.addComponent<engine::Button>();
  auto* counting = o.addComponent<CountingButton>();
  button->click();
  EXPECT_EQ(counting->clicks, 0);  // not listening before its first frame
  frames(1);
  button->click();
  button->click();
  EXPECT_EQ(counting->clicks, 2);
}

TEST_F(ButtonsTest, ButtonBaseWithoutAButtonElementDoesNothing) {
  // Captures from before the component exists, so a complaint about the absent button at start
  // would be caught as well.
  testing_support::LogCapture log;
  engine::GameObject& o = engine::createObject("Bare");
  auto* counting = o.addComponent<CountingButton>();
  frames(2);
  // A button element that comes later was never listened to.
  o.addComponent<engine::Button>()->click();
  frames(1);
  EXPECT_EQ(counting->clicks, 0);
  EXPECT_TRUE(log.lines().empty()) << log.joined();
}

TEST_F(ButtonsTest, GoToSceneLoadsItsSceneThroughTheCoveredChange) {
  ButtonGoToScene* go = backButton(false);
  frames(1);
  go->getComponent<engine::Button>()->click();
  EXPECT_EQ(requestedScenes(), std::vector<std::string>{"TestTarget"});
}

TEST_F(ButtonsTest, BackKeyChangesSceneOnlyWhenAccepted) {
  backButton(false);
  frames(1);
  pressBackKey();
  EXPECT_TRUE(requestedScenes().empty());

  // The first button is still in the scene, so the single request below also shows that it keeps
  // ignoring the key.
  backButton(true);
  frames(1);
  pressBackKey();
  EXPECT_EQ(requestedScenes(), std::vector<std::string>{"TestTarget"});
}

// The dialog and the button see the key in creation order; neither order may spend one press
// twice.
TEST_F(ButtonsTest, BackKeyClosesTheOpenDialogFirstWhicheverRunsFirst) {
  // Each round makes the two objects in the opposite order and expects the same result: the first
  // press closes the dialog and requests nothing, the second requests the scene.
  for (bool buttonFirst : {true, false}) {
    SCOPED_TRACE(buttonFirst ? "button made before the dialog" : "dialog made before the button");
    requestedScenes().clear();
    ButtonGoToScene* go = nullptr;
    if (buttonFirst) go = backButton(true);
    open(DialogType::pause);
    if (!buttonFirst) go = backButton(true);
    frames(1);
    ASSERT_TRUE(controller->IsDialogShowing());

    pressBackKey();
    EXPECT_FALSE(controller->IsDialogShowing());
    // The closed dialog needs one more frame before its object is gone and the live count drops to
    // 0.
    frames(1);
    EXPECT_EQ(liveDialogs(), 0u);
    EXPECT_TRUE(requestedScenes().empty());

    pressBackKey();
    EXPECT_EQ(requestedScenes(), std::vector<std::string>{"TestTarget"});
    // Otherwise this button would still answer the key in the second round and add a request of
    // its own.
    engine::destroy(go->gameObject());
    frames(1);
  }
}

TEST_F(ButtonsTest, BackKeyDoesNothingWhileADialogThatIgnoresItIsOpen) {
  // The table is indexed by the numeric value of the dialog type; this entry is pointed at a test
  // dialog that does not react to the key.
  controller->baseDialogs[static_cast<std::size_t>(DialogType::hintGuide)] =
      engine::TemplateRef{"TestDialogs/noback"};
  backButton(true);
  open(DialogType::hintGuide);
  frames(1);
  pressBackKey();
  // A second press makes sure that the first one did not quietly release the key for the button.
  pressBackKey();
  EXPECT_TRUE(controller->IsDialogShowing());
  EXPECT_TRUE(requestedScenes().empty());
}

TEST_F(ButtonsTest, OpenDialogAtItsDefaultsReplacesTheCurrentOneWithAnEmptySource) {
  open(DialogType::pause);
  // Neither showType nor from is given, so the component's defaults apply. Type 6 is the setting
  // dialog, as the stack check below confirms.
  engine::GameObject& o = spawn({{"name", "Settings"},
                                 {"components",
                                  {{{"type", "RectTransform"}},
                                   {{"type", "Button"}},
                                   {{"type", "ButtonOpenDialog"}, {"dialogType", 6}}}}});
  frames(1);
  o.getComponent<engine::Button>()->click();
  frames(1);
  ASSERT_EQ(stackKinds(), std::vector<DialogType>{DialogType::setting});
  auto* shown = dynamic_cast<CountingDialog*>(controller->current.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->fromAtAwake, "");
}

TEST_F(ButtonsTest, OpenDialogUsesThePolicyAndSourceSetInTheScene) {
  open(DialogType::win);
  // Here showType 2 keeps the open dialog: the stack ends as win, then shop, instead of shop
  // alone. Type 0 is the shop.
  engine::GameObject& o = spawn(
      {{"name", "Shop"},
       {"components",
        {{{"type", "RectTransform"}},
         {{"type", "Button"}},
         {{"type", "ButtonOpenDialog"}, {"dialogType", 0}, {"showType", 2}, {"from", "click"}}}}});
  frames(1);
  o.getComponent<engine::Button>()->click();
  frames(1);
  EXPECT_EQ(stackKinds(), (std::vector<DialogType>{DialogType::win, DialogType::shop}));
  auto* shown = dynamic_cast<CountingDialog*>(controller->current.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->fromAtAwake, "click");
}

// Uses the plain engine fixture, so no dialog controller is set up for the button to find.
class ButtonsWithoutDialogsTest : public testing_support::EngineTest {};

TEST_F(ButtonsWithoutDialogsTest, OpenDialogWithoutAControllerOnlyReportsIt) {
  engine::GameObject& o = engine::createObject("Lonely");
  auto* button = o.addComponent<engine::Button>();
  o.addComponent<ButtonOpenDialog>()->type = DialogType::shop;
  frames(1);
  // Starts after the first frame, so the captured log holds only what the click itself reports.
  testing_support::LogCapture log;
  button->click();
  EXPECT_TRUE(log.contains("no DialogController for shop")) << log.joined();
}
