/*
 * Checks which renderer ends up in front, and the area that sliced sprites, simple sprites and
 * lines cover. Each test builds a scene, runs a frame, captures the picture and looks at single
 * pixels. The fixture's default camera shows 10 pixels per world unit with the world's origin at
 * pixel (36, 64), and the sampled positions are worked out from that.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Puts a one-unit square on the camera's axis, about 10 x 10 pixels, so squares with different
// settings cover each other fully and the centre pixel shows the one in front.
SpriteRenderer& square(const std::string& name, Color c, int order, float z = 0,
                       const std::string& layer = "Default") {
  GameObject& o = createObject(name);
  o.transform().localPosition({0, 0, z});
  auto* r = o.addComponent<SpriteRenderer>();
  r->setSprite(solidSprite(c));
  r->sortingOrder = order;
  r->sortingLayerName = layer;
  return *r;
}

class SortingTest : public PresentationTest {};

// One pair of overlapping squares. Only the red one varies its layer; the blue one stays on
// "Default".
struct SortCase {
  const char* what;
  int redOrder;
  int blueOrder;
  float redZ;
  float blueZ;
  const char* redLayer;
  Color expected;  // the colour in front at the shared centre
};

TEST_F(SortingTest, OverlappingSpritesDrawBySortingLayerOrderThenDepth) {
  // Layers are listed from back to front.
  SortingLayers::set({"Background", "Default", "Front"});
  const SortCase cases[] = {
      {"higher order in front", 5, 1, 0, 0, "Default", kRed},
      {"lower order behind", -3, 0, 0, 0, "Default", kBlue},
      {"same order: nearer z in front", 2, 2, -1, 1, "Default", kRed},
      {"same order: farther z behind", 2, 2, 3, 1, "Default", kBlue},
      {"layer beats order", -100, 100, 0, 0, "Front", kRed},
      {"back layer behind", 100, -100, 0, 0, "Background", kBlue},
  };
  camera();
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer& red = square("red", kRed, c.redOrder, c.redZ, c.redLayer);
    // Blue is made after red, and ties are drawn in scene order, so red cannot win a case just by
    // being drawn later.
    SpriteRenderer& blue = square("blue", kBlue, c.blueOrder, c.blueZ);
    frames(1);
    Bitmap b = frame();
    Color centre = at(b, kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(centre, c.expected)) << describe(centre);
    destroy(red.gameObject());
    destroy(blue.gameObject());
    // Lets the destroyed pair leave the scene, so the next case starts with the camera alone.
    frames(1);
  }
}

TEST_F(SortingTest, SortingOrderChangedAtRunTimeTakesEffectNextFrame) {
  camera();
  SpriteRenderer& red = square("red", kRed, 0);
  square("blue", kBlue, 1);
  frames(1);
  EXPECT_TRUE(near(at(frame(), 36, 64), kBlue));
  // 0 + 10 now beats blue's 1. The field is changed directly, with no call to tell the renderer.
  red.sortingOrder += 10;
  frames(1);
  EXPECT_TRUE(near(at(frame(), 36, 64), kRed));
}

TEST_F(SortingTest, SlicedSpriteDrawsAtTheSizeSetAtRunTime) {
  camera();
  auto sprite = solidSprite(kRed, 10, 10, 10);
  sprite->border = {2, 2, 2, 2};
  GameObject& o = createObject("bar");
  auto* r = o.addComponent<SpriteRenderer>();
  r->drawMode = SpriteDrawMode::Sliced;
  r->setSprite(sprite);
  frames(1);
  // Until a size is set, a sliced sprite takes the picture's own: 10 pixels at 10 per unit is 1
  // unit.
  EXPECT_EQ(r->drawnSize(), (Vec2{1, 1}));
  // 1 world unit = 10 pixels: a size of 4 x 1 reaches 20 pixels either side of the centre.
  EXPECT_FALSE(near(at(frame(), 36 + 15, 64), kRed));
  r->size = {4, 1};
  frames(1);
  Bitmap b = frame();
  // The bar now spans x from 16 to 56, so 51 is inside and 61 outside. Its height is still 10
  // pixels, so 8 above the centre is outside too.
  EXPECT_TRUE(near(at(b, 36 + 15, 64), kRed));
  EXPECT_FALSE(near(at(b, 36 + 25, 64), kRed));
  EXPECT_FALSE(near(at(b, 36, 64 + 8), kRed));
}

TEST_F(SortingTest, SimpleSpriteIgnoresSizeAndFlipMirrorsThePicture) {
  camera();
  auto img = std::make_shared<Bitmap>(10, 10);
  img->fill(kBlue);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x)
      img->setPixel(x, y, kRed);  // left half red
  GameObject& o = createObject("half");
  auto* r = o.addComponent<SpriteRenderer>();
  r->setSprite(Sprite::fromImage(img, "half", 10));
  // If this were used, the picture would reach 25 pixels either side of the centre instead of 5,
  // and the sample at 36 + 8 would be blue.
  r->size = {5, 5};
  frames(1);
  Bitmap b = frame();
  EXPECT_TRUE(near(at(b, 33, 64), kRed));
  EXPECT_TRUE(near(at(b, 39, 64), kBlue));
  EXPECT_FALSE(near(at(b, 36 + 8, 64), kBlue)) << "simple sprites keep their own size";
  r->flipX = true;
  // Captured without a frame in between: the flip is read when the picture is drawn.
  b = frame();
  EXPECT_TRUE(near(at(b, 33, 64), kBlue));
  EXPECT_TRUE(near(at(b, 39, 64), kRed));
}

TEST_F(SortingTest, LineRendererDrawsItsWidthAlongThePoints) {
  camera();
  GameObject& o = createObject("line");
  auto* line = o.addComponent<LineRenderer>();
  // Two segments in the shape of a corner. At width 0.4 the line is 4 pixels thick, 2 on each side
  // of the points.
  line->setPositions({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}});
  line->widthMultiplier(0.4f);
  line->color(kRed);
  frames(1);
  Bitmap b = frame();
  EXPECT_TRUE(near(at(b, 36, 64 - 20), kRed));       // on the first segment
  EXPECT_TRUE(near(at(b, 36 + 20, 64), kRed));       // on the second
  EXPECT_FALSE(near(at(b, 36, 64 - 20 + 5), kRed));  // half a unit off the line
  // A segment closing the line from the last point back to the first would run through the centre,
  // so this also shows that the line stays open.
  EXPECT_FALSE(near(at(b, 36, 64), kRed));
}

}  // namespace
}  // namespace presentation_test
