#include "core/man_sort_layer.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(ManSortLayer)
    .field("baseLayer", &ManSortLayer::baseLayer)
    .field("ps", &ManSortLayer::ps);

void ManSortLayer::start() {
  // The engine has no skinned sprite meshes; the figures are built from sprite parts, which
  // ManReDeal orders. Only the particle systems are left to lift here.
  for (auto& system : ps)
    if (system) system->sortingOrder += baseLayer;
}
