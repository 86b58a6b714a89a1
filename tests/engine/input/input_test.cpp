/*
 * Tests how pushed pointer and key events, and the timed actions of a script, appear to game code
 * frame by frame. A logging behaviour turns the input of a frame into a line of words, and the
 * tests compare these lines by index. The script test also checks where taps on world points,
 * objects and canvas items land on the screen.
 */
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

// Writes down what the frame's input looked like, every frame.
class InputLog : public Behaviour {
 public:
  std::vector<std::string> frames;
  // The words come in a fixed order with a space after each, so the tests can compare whole
  // strings. A touch is written with the number of its phase.
  void update() override {
    std::string f;
    if (Input::getMouseButtonDown(0)) f += "down ";
    if (Input::getMouseButton(0)) f += "held ";
    if (Input::getMouseButtonUp(0)) f += "up ";
    for (const Touch& t : Input::touches())
      f += "touch" + std::to_string(static_cast<int>(t.phase)) + " ";
    if (Input::backKeyDown()) f += "back ";
    frames.push_back(f);
  }
};

class InputTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    log = createObject("log").addComponent<InputLog>();
    // The first frame wakes the log and its line is thrown away, so index 0 is the first frame of
    // the test itself.
    frames(1);
    log->frames.clear();
  }
  InputLog* log = nullptr;
};

TEST_F(InputTest, PressAndReleaseInOneInstantAreSeenInTwoFrames) {
  Input::pushPointerDown({10, 10});
  Input::pushPointerUp({10, 10});
  frames(3);
  ASSERT_EQ(log->frames.size(), 3u);
  EXPECT_EQ(log->frames[0], "down held touch0 ");
  // The release is held back for a frame. Handled together with the press, a quick tap could pass
  // without any frame seeing the button held.
  EXPECT_EQ(log->frames[1], "up touch3 ");
  EXPECT_EQ(log->frames[2], "");
}

TEST_F(InputTest, HeldPointerMovesAndStaysAsOneTouch) {
  Input::pushPointerDown({10, 10});
  frames(1);
  Input::pushPointerMove({12, 15});
  frames(1);
  frames(1);
  EXPECT_EQ(log->frames[1], "held touch1 ");
  // No move came in this frame, so the same touch changes from phase 1, moved, to phase 2,
  // resting.
  EXPECT_EQ(log->frames[2], "held touch2 ");
  EXPECT_EQ(Input::getTouch(0).position, (Vec2{12, 15}));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition(), (Vec3{12, 15, 0}));
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
  Input::pushKey(KeyCode::Escape, true);
  frames(2);
  Input::pushKey(KeyCode::Escape, false);
  frames(1);
  EXPECT_EQ(log->frames[0], "back ");
  // The key is still down in the second frame, but the back key counts in the frame of the press
  // and not while it is held.
  EXPECT_EQ(log->frames[1], "");
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
}

TEST_F(InputTest, ScriptTapsWorldPointsObjectsAndTheBackKeyOnTime) {
  camera(6.4f);  // 10 pixels a unit, origin at the screen's centre
  GameObject& target = createObject("Target");
  target.transform().localPosition({-2, 3, 0});
  GameObject& c = canvas();
  GameObject& button = uiBox(c, "Play", {10, 10}, {20, -40});
  button.addComponent<Image>();
  testing_support::LogCapture capture;
  auto script = InputScript::parse(
      "# a comment\n"
      "0.5 tap 1 -1\n"
      "1.0 tap-object Target\n"
      "1.5 tap-object Canvas/Play\n"
      "2.0 back\n"
      "soon tap 1 1\n"
      "3 wiggle\n"
      "4 tap 1\n",
      "test.script");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->actions().size(), 4u);
  EXPECT_TRUE(capture.contains("test.script:6"));
  EXPECT_TRUE(capture.contains("test.script:7"));
  EXPECT_TRUE(capture.contains("test.script:8"));
  Input::addSource(std::move(script));

  std::vector<Vec2> presses;
  bool back = false;
  // 150 frames are 2.5 seconds, enough for the last action at 2.0.
  for (int i = 0; i < 150; ++i) {
    frames(1);
    if (Input::getMouseButtonDown(0)) presses.push_back(Input::mousePosition().xy());
    back = back || Input::backKeyDown();
  }
  ASSERT_EQ(presses.size(), 3u);
  // The centre is at (36, 64). The target at (-2, 3) lies 20 pixels left and 30 up at 10 pixels a
  // unit, and the button is placed by its own offset of (20, -40).
  const Vec2 expected[] = {{36 + 10, 64 - 10}, {36 - 20, 64 + 30}, {36 + 20, 64 - 40}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(presses[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(presses[i].y, expected[i].y, 1e-3) << i;
  }
  EXPECT_TRUE(back);
}

TEST_F(InputTest, MissingScriptFileIsReported) {
  testing_support::LogCapture capture;
  EXPECT_FALSE(InputScript::load("/no/such/script.txt"));
  EXPECT_TRUE(capture.contains("/no/such/script.txt"));
}

}  // namespace
}  // namespace presentation_test
