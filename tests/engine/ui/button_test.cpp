/*
 * Drives a button with simulated pointer input and checks who receives a tap: the button,
 * something covering it, or the world behind. The fixture puts one button in the middle of a
 * canvas and one WorldTaps beside the UI; their two counters show where a tap ended up. Input is
 * only pushed by the tests and takes effect in the frames run afterwards.
 */
#include <gtest/gtest.h>

#include "engine/anim/named_methods.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

// Stands for world tap handling: counts touches that began this frame.
class WorldTaps : public Behaviour {
 public:
  int taps = 0;
  void update() override {
    for (const Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began) ++taps;
  }
};

// Receives calls made by method name. The registrations below supply the names that onClickCalls
// refers to, so renaming a method means changing both.
class ClickTarget : public Behaviour {
 public:
  int clicks = 0;
  std::string last;
  void onPressed() { ++clicks; }
  void onNamed(const std::string& arg) { last = arg; }
};
SPLASH_COMPONENT(ClickTarget);
SPLASH_METHOD(ClickTarget, onPressed);
SPLASH_METHOD(ClickTarget, onNamed);

class ButtonTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    camera();
    world = createObject("world").addComponent<WorldTaps>();
    GameObject& c = canvas();
    GameObject& b = uiBox(c, "Button", {20, 20});
    b.addComponent<Image>();
    button = b.addComponent<Button>();
    button->onClick.add(Multicast<void()>::Handler::bindCallable(this, 1, [this] { ++clicks; }));
    // Without this frame the button would have no settled rectangle for a tap to hit.
    frames(1);  // first layout
  }
  // Press and release are both pushed before the first frame, so a whole tap must survive arriving
  // within one frame.
  void tap(Vec2 p) {
    Input::pushPointerDown(p);
    Input::pushPointerUp(p);
    frames(2);
  }
  WorldTaps* world = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  const Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
};

TEST_F(ButtonTest, TapOnAButtonReachesTheButtonOnlyAndElsewhereTheWorld) {
  tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->taps, 0) << "a tap on the UI is not a world tap";
  tap({5, 5});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->taps, 1);
}

TEST_F(ButtonTest, PointerOverUiIsAnsweredForTheCurrentPosition) {
  Input::pushPointerMove(centre);
  frames(1);
  EXPECT_TRUE(EventSystem::isPointerOverGameObject());
  Input::pushPointerMove({5, 5});
  frames(1);
  EXPECT_FALSE(EventSystem::isPointerOverGameObject());
}

TEST_F(ButtonTest, ClickNeedsReleaseInsideAndAnInteractableButton) {
  Input::pushPointerDown(centre);
  frames(1);
  EXPECT_TRUE(button->isPressed());
  // The press began on the button, so letting go elsewhere gives no click and does not turn into a
  // world tap either.
  Input::pushPointerUp({5, 5});
  frames(1);
  EXPECT_EQ(clicks, 0) << "released outside";
  EXPECT_EQ(world->taps, 0) << "the press belonged to the UI";

  button->interactable = false;
  tap(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->taps, 0) << "a disabled button still covers the world";

  button->interactable = true;
  // The button's own flag is true again, so only the group on its parent can be what blocks the
  // click.
  button->gameObject().parent()->addComponent<CanvasGroup>()->interactable = false;
  tap(centre);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressedButtonIsTinted) {
  Input::pushPointerDown(centre);
  frames(1);
  // The set-up never assigns targetGraphic, so the button must have found its image by itself.
  Graphic* g = button->targetGraphic.get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tint, button->pressedColor);
  Input::pushPointerUp(centre);
  frames(1);
  EXPECT_EQ(g->tint, button->normalColor);
}

TEST_F(ButtonTest, SceneCallsReachNamedMethodsOfTheButtonsAncestors) {
  // The target sits on the button's parent, not on the button, so the method has to be looked up
  // through the ancestors.
  auto* target = button->gameObject().parent()->addComponent<ClickTarget>();
  // A method can be given by its bare name or with its class in front. The last string is the
  // argument, so onNamed stores "next".
  button->onClickCalls = {{"", "onPressed", ""}, {"", "ClickTarget.onNamed", "next"}};
  tap(centre);
  EXPECT_EQ(target->clicks, 1);
  EXPECT_EQ(target->last, "next");

  testing_support::LogCapture log;
  // An unknown method must leave its name in the log, so that a mistyped scene call can be traced.
  button->onClickCalls = {{"", "noSuchMethod", ""}};
  tap(centre);
  EXPECT_TRUE(log.contains("noSuchMethod"));
}

TEST_F(ButtonTest, HigherCanvasCoversLowerOneAndInactiveOnesLetThrough) {
  GameObject& top = canvas(20, "Dialog");
  GameObject& veil = uiBox(top, "Veil", {kWidth, kHeight});
  veil.addComponent<Image>();
  frames(1);
  tap(centre);
  EXPECT_EQ(clicks, 0) << "the dialog's veil takes the tap";
  EXPECT_EQ(world->taps, 0);
  // The veil is still drawn but no longer takes pointers, so the tap reaches the canvas below.
  veil.getComponent<Image>()->raycastTarget = false;
  tap(centre);
  EXPECT_EQ(clicks, 1);
  // The veil takes pointers again from the next line on, so only its inactive canvas can explain
  // the third tap getting through.
  top.setActive(false);
  veil.getComponent<Image>()->raycastTarget = true;
  tap(centre);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace presentation_test
