#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/render/camera.hpp"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Root of a UI tree. Every canvas covers the logical screen and is drawn over the world, in
// the order of sortingOrder (higher in front); its children are drawn in tree order. A canvas
// inside another one is drawn by its own sortingOrder.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Kept for scenes that set it; every mode draws over the world at screen size.
  Ref<Camera> worldCamera = {};

  // Lays out every canvas now, instead of waiting for the end of the frame.
  static void forceUpdateCanvases();

 protected:
  void onAttached() override;
};

// Fades and switches a subtree: alpha multiplies every graphic below, interactable off makes
// buttons below ignore presses, blocksRaycasts off lets taps through.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the graphics below it to its rectangle (scroll view viewports).
class RectMask2D : public Behaviour {};

}  // namespace engine
