#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// What layout, drawing and pointer routing share about the canvas trees: which canvases
// are live, where a tree starts, and the screen mapping of a tree's space.
namespace ui_tree {

float screenW();
float screenH();

// The canvas that an object's UI tree starts from (the outermost canvas above it).
GameObject* rootCanvasObject(const GameObject& o);

// A point of the canvas tree's space to device pixels (y down) and back.
Vec2 worldToDevice(const GameObject& root, Vec2 world);
Vec2 deviceToWorld(const GameObject& root, Vec2 device);

const std::vector<Canvas*>& liveCanvases();
// Enabled canvases in drawing order: back to front.
std::vector<Canvas*> canvasesInOrder();

// A graphic as drawn: the clip of the masks above it, the alpha of the groups above it, and
// whether those groups let presses through.
struct GraphicEntry {
  Graphic* graphic = nullptr;
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocks = true;
};

// A canvas's graphics in drawing order (nested canvases left to their own pass).
std::vector<GraphicEntry> graphicsOf(Canvas& canvas);

}  // namespace ui_tree
}  // namespace engine
