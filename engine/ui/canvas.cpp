/*
 * Registers the scene-file fields of the canvas components and makes sure the UI system is
 * installed as soon as a canvas is attached to an object.
 */
#include "engine/ui/canvas.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

SPLASH_COMPONENT(Canvas)
    .field("sortingOrder", &Canvas::sortingOrder)
    .field("renderMode", &Canvas::renderMode)
    .field("worldCamera", &Canvas::worldCamera);
SPLASH_COMPONENT(CanvasGroup)
    .field("alpha", &CanvasGroup::alpha)
    .field("interactable", &CanvasGroup::interactable)
    .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
SPLASH_COMPONENT(RectMask2D);

void Canvas::onAttached() {
  UiSystem::install();
}

}  // namespace engine
