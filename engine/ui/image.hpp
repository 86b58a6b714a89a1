#pragma once

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// A sprite (or a plain colour without one) filling the element's rectangle: stretched,
// nine-sliced, tiled, or partly filled for bars and radial timers.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
  // 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.

  SpritePtr sprite = {};
  Type type = Type::Simple;  // "imageType" in scene files
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Makes the element as large as the sprite's pixels.
  void setNativeSize();
  void SetNativeSize() { setNativeSize(); }

  void drawGraphic(UiDraw& draw) override;

 private:
  void drawFilled(UiDraw& draw, Rect r, Color c);
};

}  // namespace engine
