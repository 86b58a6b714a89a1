/*
 * Checks the order in which sprites reach the render device, and which devices are sent frames at
 * all. A recording device notes the bitmap of each draw call, and the tests compare that list with
 * the bitmaps of the sprites they made. Scene changes are followed by frames() except where a test
 * wants to see the effect at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/graphics.hpp"
#include "engine/render/null_render_device.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

// Keeps nothing but the order in which pictures were drawn.
class RecordingDevice final : public RenderDevice {
 public:
  std::vector<const Bitmap*> drawn;
  int width() const override { return 72; }  // the fixture's small screen
  int height() const override { return 128; }
  // Clearing here leaves the list with the latest frame alone, however many were drawn.
  void beginFrame(Color) override { drawn.clear(); }
  void drawTriangles(const Bitmap* texture, const Vertex*, int, const int*, int) override {
    drawn.push_back(texture);
  }
  void setClip(std::optional<Rect>) override {}
  void endFrame() override {}
  bool readPixels(Bitmap&) override { return false; }
};

class DrawRegistryTest : public PresentationTest {
 protected:
  SpriteRenderer& sprite(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = createObject(name, parent);
    auto* r = o.addComponent<SpriteRenderer>();
    // solidSprite makes a new bitmap on each call, so the address tells sprites apart even though
    // they look the same.
    r->setSprite(solidSprite({1, 1, 1, 1}));
    return *r;
  }
  static const Bitmap* picture(const SpriteRenderer& r) { return r.sprite->image.get(); }
  // Draws one frame straight into a local device without installing it, so the order can be read
  // at any point of a test.
  std::vector<const Bitmap*> drawOrder() {
    RecordingDevice device;
    Graphics::drawFrame(device);
    return device.drawn;
  }
};

TEST_F(DrawRegistryTest, TiesAreDrawnInSceneOrderThroughEveryChange) {
  camera();
  GameObject& first = createObject("first");
  SpriteRenderer& a = sprite("a");
  SpriteRenderer& b = sprite("b");
  frames(1);
  using Order = std::vector<const Bitmap*>;
  EXPECT_EQ(drawOrder(), (Order{picture(a), picture(b)}));

  // Made last, but a child of the first root: drawn first.
  SpriteRenderer& c = sprite("c", &first);
  frames(1);
  EXPECT_EQ(drawOrder(), (Order{picture(c), picture(a), picture(b)}));

  // The new child goes behind the existing one, so b now follows c and both come before the root
  // a.
  b.gameObject().setParent(&first);
  frames(1);
  EXPECT_EQ(drawOrder(), (Order{picture(c), picture(b), picture(a)}));

  // Two ways out of drawing: c loses only its renderer, while the whole object of a is switched
  // off.
  c.enabled(false);
  a.gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(drawOrder(), (Order{picture(b)}));

  c.enabled(true);
  a.gameObject().setActive(true);
  // By scene order b would still stand between c and a; sorting order 1 against their 0 moves it
  // to the end.
  b.sortingOrder = 1;  // order still beats scene order
  frames(1);
  EXPECT_EQ(drawOrder(), (Order{picture(c), picture(a), picture(b)}));

  destroy(c.gameObject());
  EXPECT_EQ(drawOrder(), (Order{picture(a), picture(b)}));  // gone at once for drawing
  frames(1);
  EXPECT_EQ(drawOrder(), (Order{picture(a), picture(b)}));
}

TEST_F(DrawRegistryTest, ADeviceThatKeepsNoPixelsGetsNoFramesButScreenshotsStillDraw) {
  camera();
  GameObject& o = createObject("red");
  o.addComponent<SpriteRenderer>()->setSprite(solidSprite({1, 0, 0, 1}));
  auto null = std::make_unique<NullRenderDevice>(kWidth, kHeight);
  Graphics::setDevice(std::move(null), true);
  long before = Graphics::framesDrawn();
  frames(3);
  EXPECT_EQ(Graphics::framesDrawn(), before);
  // The capture does not depend on the installed device, which has no pixels to give.
  Bitmap shot = frame();
  EXPECT_TRUE(near(at(shot, kWidth / 2, kHeight / 2), {1, 0, 0, 1}));

  auto recording = std::make_unique<RecordingDevice>();
  // Graphics owns the device after the move, so the pointer is taken before it and is last used
  // before close().
  RecordingDevice* seen = recording.get();
  Graphics::setDevice(std::move(recording), true);
  before = Graphics::framesDrawn();
  frames(2);
  // This device cannot give pixels back either, yet it gets one frame for each engine frame: a
  // failing readPixels alone does not stop drawing.
  EXPECT_EQ(Graphics::framesDrawn(), before + 2);
  EXPECT_FALSE(seen->drawn.empty());
  Graphics::close();
}

}  // namespace
}  // namespace presentation_test
