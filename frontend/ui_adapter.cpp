/*
 * Insets a panel at the top and bottom on one exact screen size.
 */
#include "frontend/ui_adapter.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

SPLASH_COMPONENT(UIAdapter);

bool UIAdapter::isIphoneX() {
  return engine::Screen::width() == 1125 && engine::Screen::height() == 2436;
}

void UIAdapter::awake() {
  if (!isIphoneX()) return;
  auto* rect = getComponent<engine::RectTransform>();
  if (!rect) return;
  // The top cut is negated so that both edges move inward: y becomes -75 here and 70 below.
  rect->offsetMax({rect->offsetMax().x, -static_cast<float>(getTopCut())});
  rect->offsetMin({rect->offsetMin().x, static_cast<float>(getBottomCut())});
}
