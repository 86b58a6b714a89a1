/*
 * Copies the configured order to the object's LineRenderer once, at start; without a renderer
 * nothing happens.
 */
#include "core/display/line_layer.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/render/line_renderer.hpp"

SPLASH_COMPONENT(LineLayer).field("sortingOrder", &LineLayer::sortingOrder);

void LineLayer::start() {
  if (auto* line = getComponent<engine::LineRenderer>()) line->sortingOrder = sortingOrder;
}
