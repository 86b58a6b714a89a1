/*
 * Draws images and reads pixels back to check partial fills, native size and fading by a group.
 * The fill cases share one helper that builds a camera, a canvas and a red 40 x 40 box, and sample
 * points given relative to the box's centre. With x to the right and y upwards, the box reaches
 * from -20 to 20 both ways.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1};

class ImageTest : public PresentationTest {
 protected:
  // Builds a new camera and canvas on every call, so a test that calls it repeatedly must destroy
  // both in between.
  Image& filled(Image::FillMethod method, int origin, float amount, bool clockwise = true) {
    camera();
    GameObject& c = canvas();
    GameObject& o = uiBox(c, "bar", {40, 40});
    auto* img = o.addComponent<Image>();
    img->color = kRed;
    img->type = Image::Type::Filled;
    img->fillMethod = method;
    img->fillOrigin = origin;
    img->fillAmount = amount;
    img->fillClockwise = clockwise;
    frames(1);
    return *img;
  }
  // Whether the point (dx, dy) from the image's centre is drawn red.
  bool redAt(const Bitmap& b, int dx, int dy) {
    return near(at(b, kWidth / 2 + dx, kHeight / 2 + dy), kRed);
  }
};

// One fill setting with points that must be drawn red and points that must not. The points keep
// some distance from the fill's edge, so that smoothing there does not matter.
struct FillCase {
  const char* what;
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  std::vector<std::pair<int, int>> red;
  std::vector<std::pair<int, int>> clear;
};

TEST_F(ImageTest, FillAmountShowsThePartFromTheOrigin) {
  using M = Image::FillMethod;
  // A horizontal fill of 0.25 from the right covers x from 10 to 20, so 15 is red and 5 is clear.
  // A vertical fill of 0.75 from the bottom ends at y = 10. In a radial 360 fill, 0.25 is a
  // quarter turn from the origin; in a radial 90 fill, 0.5 is 45 degrees, which splits the box
  // along its diagonal.
  const FillCase cases[] = {
      {"horizontal from left",
       M::Horizontal,
       0,
       0.5f,
       true,
       {{-15, 0}, {-2, 10}},
       {{2, 0}, {15, 0}}},
      {"horizontal from right", M::Horizontal, 1, 0.25f, true, {{15, 0}}, {{5, 0}, {-15, 0}}},
      {"vertical from bottom", M::Vertical, 0, 0.75f, true, {{0, -15}, {0, 5}}, {{0, 15}}},
      {"radial 360 from top clockwise: a quarter is top-right",
       M::Radial360,
       2,
       0.25f,
       true,
       {{10, 10}},
       {{-10, 10}, {10, -10}, {-10, -10}}},
      {"radial 360 from top anticlockwise: top-left",
       M::Radial360,
       2,
       0.25f,
       false,
       {{-10, 10}},
       {{10, 10}, {-10, -10}}},
      {"radial 360 half from bottom clockwise: left half",
       M::Radial360,
       0,
       0.5f,
       true,
       {{-10, 10}, {-10, -10}},
       {{10, 10}, {10, -10}}},
      {"radial 360 full", M::Radial360, 0, 1.0f, true, {{18, 18}, {-18, -18}, {18, -18}}, {}},
      {"radial 90 from bottom-left, half clockwise: from the left edge",
       M::Radial90,
       0,
       0.5f,
       true,
       {{5, 15}},
       {{15, 5}}},
      {"radial 90 from bottom-left, half anticlockwise: from the bottom",
       M::Radial90,
       0,
       0.5f,
       false,
       {{15, 5}},
       {{5, 15}}},
      {"empty", M::Horizontal, 0, 0.0f, true, {}, {{0, 0}, {-15, 0}}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    Image& img = filled(c.method, c.origin, c.amount, c.clockwise);
    Bitmap b = frame();
    for (auto [x, y] : c.red)
      EXPECT_TRUE(redAt(b, x, y)) << x << "," << y;
    for (auto [x, y] : c.clear)
      EXPECT_FALSE(redAt(b, x, y)) << x << "," << y;
    // The root takes the whole canvas with it. Left alive, this case's image would still be drawn
    // in the next case's picture.
    destroy(img.gameObject().root());
    destroy(*GameObject::find("Main Camera"));
    frames(1);
  }
}

TEST_F(ImageTest, FillAmountChangedAtRunTimeRedraws) {
  // A tenth of 40 fills x from -20 to -16, so the point at 5 is clear. With 0.9 the fill ends at
  // 16 and covers it.
  Image& img = filled(Image::FillMethod::Horizontal, 0, 0.1f);
  EXPECT_FALSE(redAt(frame(), 5, 0));
  img.fillAmount = 0.9f;
  EXPECT_TRUE(redAt(frame(), 5, 0));
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritesPixels) {
  GameObject& c = canvas();
  GameObject& o = uiBox(c, "icon", {5, 5});
  auto* img = o.addComponent<Image>();
  img->sprite = solidSprite(kRed, 30, 20, 100);
  img->SetNativeSize();
  // At density 100 one sprite pixel is one canvas unit; at 200, below, 30 x 20 pixels give 15 x
  // 10.
  EXPECT_EQ(o.getComponent<RectTransform>()->sizeDelta, (Vec2{30, 20}));
  // Sprites of higher density are smaller on the canvas.
  img->sprite = solidSprite(kRed, 30, 20, 200);
  img->setNativeSize();
  EXPECT_EQ(o.getComponent<RectTransform>()->sizeDelta, (Vec2{15, 10}));
}

TEST_F(ImageTest, CanvasGroupAlphaFadesEverythingBelow) {
  camera();
  GameObject& c = canvas();
  auto* group = c.addComponent<CanvasGroup>();
  GameObject& o = uiBox(c, "box", {40, 40});
  o.addComponent<Image>()->color = {1, 1, 1, 1};
  frames(1);
  // The alpha is changed after a frame has run, so the group must also reach an image that was
  // already laid out.
  group->alpha = 0.5f;
  Color px = at(frame(), kWidth / 2, kHeight / 2);
  // White at half alpha gives 0.5 only over a background without red.
  EXPECT_NEAR(px.r, 0.5f, 0.03f);
}

}  // namespace
}  // namespace presentation_test
