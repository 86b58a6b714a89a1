/*
 * Gives drawn UI elements their rectangle and final colour, and installs the UI system when one is
 * attached. Without a RectTransform the rectangle is a default one.
 */
#include "engine/ui/graphic.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

void Graphic::onAttached() {
  UiSystem::install();
}

RectTransform* Graphic::rectTransform() const {
  return getComponent<RectTransform>();
}

Rect Graphic::rect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

Color Graphic::drawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace engine
