#pragma once

#include <functional>
#include <optional>

#include "engine/object/behaviour.hpp"
#include "engine/render/draw_context.hpp"

namespace engine {

class RectTransform;

// What a UI element gets to draw itself with.
struct UiDraw {
  RenderDevice& device;
  MeshBuilder& mesh;
  std::function<Vec2(Vec2)> toDevice;  // element space -> device pixels
  float alpha = 1.0f;                  // canvas groups above
};

// Base of drawn UI elements. color tints the element; tint is the button state's colour on top.
class Graphic : public Behaviour {
 public:
  Color color = {};
  bool raycastTarget = true;
  Color tint = {};

  RectTransform* rectTransform() const;
  // The element's rectangle in its own space.
  Rect rect() const;
  Color drawColor(float alpha) const;

  virtual void drawGraphic(UiDraw& draw) = 0;

 protected:
  void onAttached() override;
};

}  // namespace engine
