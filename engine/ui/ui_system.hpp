#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RenderDevice;

// The UI module: lays out and draws the canvases after the world, finds what a screen point
// touches, and turns pointer presses into button clicks and scroll drags.
class UiSystem {
 public:
  // Registers the module with the frame loop and the drawing; done on first use.
  static void install();

  static void layoutAll();
  static void drawAll(RenderDevice& device);

  // The front-most raycast target under a screen point (logical pixels, y up), or null.
  static Graphic* raycast(Vec2 screenPoint);
  static bool isOverUi(Vec2 screenPoint) { return raycast(screenPoint) != nullptr; }

  // The canvas groups on an object and above it, nearest first.
  static std::vector<CanvasGroup*> canvasGroupsUp(const GameObject& object);
  // Whether presses under these groups are accepted: none of them turned interactable off.
  static bool groupsInteractable(const std::vector<CanvasGroup*>& groups);

  // A screen point in the space of a UI object (through its canvas), and back.
  static Vec2 screenToLocal(const GameObject& object, Vec2 screenPoint);
  static Vec2 localToScreen(const GameObject& object, Vec2 localPoint);

  static void reset();
};

// Unity's name for the question world input asks: is the pointer over a UI element?
class EventSystem {
 public:
  static bool isPointerOverGameObject();
  static bool IsPointerOverGameObject() { return isPointerOverGameObject(); }
  // Presses travelling farther than this (logical pixels) become drags of a scroll view.
  static constexpr float kDragThreshold = 10.0f;
};

}  // namespace engine
