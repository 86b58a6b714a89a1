/*
 * Builds the small world that the render tests share: a fresh engine, a fixed logical screen, and
 * helpers that make cameras, canvases, boxes and plain sprites or compare colours. The helpers
 * return references to objects that belong to the scene, so these are valid only while the object
 * lives.
 */
#include "tests/engine/render/presentation_fixture.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace presentation_test {

using namespace engine;

void PresentationTest::SetUp() {
  EngineTest::SetUp();
  // Drops a device left open by an earlier test, before the new screen size is set.
  Graphics::close();
  Screen::setResolution(kWidth, kHeight);
  // A window as large as the logical screen gives a letterbox scale of 1 and no offset.
  Screen::setWindowSize(kWidth, kHeight);
  SortingLayers::reset();
  Input::reset();
}

void PresentationTest::TearDown() {
  EngineTest::TearDown();
  Graphics::close();
  Screen::reset();
  SortingLayers::reset();
}

GameObject& PresentationTest::camera(float size) {
  GameObject& o = createObject("Main Camera");
  o.tag("MainCamera");
  // Set back along z so that objects at z = 0 lie in front of it. With the default size 6.4, 128
  // pixels show 12.8 units, which is 10 pixels per unit.
  o.transform().localPosition({0, 0, -10});
  auto* cam = o.addComponent<Camera>();
  cam->orthographicSize = size;
  cam->backgroundColor = {0, 0, 0, 1};
  return o;
}

GameObject& PresentationTest::canvas(int sortingOrder, const std::string& name) {
  GameObject& o = createObject(name);
  o.addComponent<RectTransform>();
  o.addComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

GameObject& PresentationTest::uiBox(GameObject& parent, const std::string& name, Vec2 size,
                                    Vec2 position) {
  GameObject& o = createObject(name, &parent);
  auto* rt = o.addComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return o;
}

Bitmap PresentationTest::frame() {
  Bitmap b;
  // A failed capture marks the test as failed but does not end it, and the caller still gets a
  // bitmap.
  EXPECT_TRUE(Graphics::capture(b));
  return b;
}

SpritePtr solidSprite(Color color, int w, int h, float ppu) {
  auto img = std::make_shared<Bitmap>(w, h);
  img->fill(color);
  return Sprite::fromImage(img, "solid", ppu);
}

bool near(Color a, Color b, float t) {
  // Each channel is compared on its own, alpha included, and a difference equal to the tolerance
  // still passes.
  return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t &&
         std::abs(a.a - b.a) <= t;
}

std::string describe(Color c) {
  std::string out = "(";
  for (float v : {c.r, c.g, c.b, c.a}) {
    // A length above 1 means a number already follows the bracket, so the first one gets no comma.
    if (out.size() > 1) out += ", ";
    out += std::to_string(v);
  }
  return out += ")";
}

}  // namespace presentation_test
