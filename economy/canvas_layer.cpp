/*
 * Walks up the chain of parents and stops at the first one with a canvas.
 */
#include "economy/canvas_layer.hpp"

#include "engine/ui/canvas.hpp"

std::int32_t canvasLayerAbove(const engine::GameObject& object) {
  for (engine::GameObject* up = object.parent(); up; up = up->parent())
    if (auto* canvas = up->getComponent<engine::Canvas>()) return canvas->sortingOrder;
  return 0;
}
