/*
 * Checks the camera's conversions between world, viewport and screen space, the choice of main
 * camera, and the mapping from window pixels to the logical screen. Scenes come from the fixture's
 * camera(), and the expected numbers rest on its 72 x 128 screen.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

class CameraTest : public PresentationTest {};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
  GameObject& o = camera(5);
  o.transform().localPosition({10, 2, -10});
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // Portrait: 10 units high, 10 * 72 / 128 wide.
  float halfW = 5 * static_cast<float>(kWidth) / kHeight;
  // The bottom right corner of the view: half the width is 5 * 72 / 128 = 2.8125. The z of the
  // result is the distance from the camera, which stands at z = -10.
  Vec3 v = cam->worldToViewportPoint({10 + halfW, 2 - 5, 0});
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 10, 1e-5);
  Vec3 w = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  // 2.5 units up is half of the half-height 5, so y lands at 0.5 + 0.25 of the screen, pixel 96.
  Vec3 s = cam->worldToScreenPoint({10, 2 + 2.5f, 0});
  EXPECT_NEAR(s.x, kWidth / 2.0f, 1e-4);
  EXPECT_NEAR(s.y, kHeight * 0.75f, 1e-4);
  Vec3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 4.5f, 1e-4);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
  GameObject& plain = createObject("other");
  plain.addComponent<Camera>();
  GameObject& tagged = camera();
  EXPECT_EQ(&Camera::main()->gameObject(), &tagged);
  // An inactive camera no longer counts, tagged or not, so the untagged one takes over.
  tagged.setActive(false);
  EXPECT_EQ(&Camera::main()->gameObject(), &plain);
}

TEST_F(CameraTest, WindowPointsMapThroughTheLetterbox) {
  // A landscape window twice as wide as tall shows the portrait screen in its middle.
  Screen::setWindowSize(400, 256);
  EXPECT_FLOAT_EQ(Screen::letterboxScale(), 2.0f);
  EXPECT_EQ(Screen::letterboxOffset(), (Vec2{(400 - 144) / 2.0f, 0}));
  // The picture is 72 * 2 = 144 wide, leaving a margin of 128 on the left. Window y counts from
  // the top and screen y from the bottom, so window y 0 becomes 128.
  Vec2 p = Screen::windowToScreen({128, 0});
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, kHeight);
}

}  // namespace
}  // namespace presentation_test
