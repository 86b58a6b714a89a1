#pragma once

#include <memory>
#include <string>

#include "engine/math/vec.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/sprite.hpp"
#include "tests/support/engine_fixture.hpp"

namespace presentation_test {

// A headless engine with a small logical screen, so pixel checks are quick. Drawing goes to a
// software surface only when a test captures a frame.
class PresentationTest : public testing_support::EngineTest {
 protected:
  static constexpr int kWidth = 72;
  static constexpr int kHeight = 128;

  void SetUp() override;
  void TearDown() override;

  // A camera at the origin showing `size` world units above and below the centre.
  engine::GameObject& camera(float size = 6.4f);
  // A full-screen canvas.
  engine::GameObject& canvas(int sortingOrder = 0, const std::string& name = "Canvas");
  // A UI object with a rectangle of the given size at a position relative to its parent's centre.
  engine::GameObject& uiBox(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                            engine::Vec2 position = {});
  engine::Bitmap frame();
};

// A one-colour sprite of w x h pixels.
engine::SpritePtr solidSprite(engine::Color color, int w = 10, int h = 10, float ppu = 10);

bool near(engine::Color a, engine::Color b, float tolerance = 0.05f);
std::string describe(engine::Color c);

// Logical-screen pixel (origin bottom-left, y up) to a frame pixel.
inline engine::Color at(const engine::Bitmap& b, int x, int yUp) {
  return b.pixel(x, b.height() - 1 - yUp);
}

}  // namespace presentation_test
