/*
 * Turns the live canvases into ordered lists of graphics and maps points between a canvas tree and
 * the screen. `canvasesInOrder` gives the canvases back to front, and `graphicsOf` flattens one of
 * them into entries that already carry the clip, alpha and press blocking inherited from above.
 * Whoever reads both lists forwards draws correctly, and whoever reads them backwards meets the
 * front graphic first.
 */
#include "engine/ui/ui_tree.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/object/live_objects.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui_tree {

namespace {

// Two nested masks leave their overlap: {0, 0, 100, 100} with {60, 20, 80, 50} gives {60, 20, 40,
// 50}.
std::optional<Rect> intersect(std::optional<Rect> a, Rect b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width);
  float y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `isCanvasRoot` is true only for the object the walk starts from; without it the canvas would be
// turned away by its own check for nested canvases.
void collect(GameObject& o, const GameObject& root, bool isCanvasRoot, std::optional<Rect> clip,
             float alpha, bool blocks, std::vector<GraphicEntry>& out) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  if (!isCanvasRoot && o.getComponent<Canvas>()) return;  // drawn as its own canvas
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  if (auto* m = o.getComponent<RectMask2D>(); m && m->enabled()) {
    if (auto* rt = o.getComponent<RectTransform>()) {
      auto corners = rt->worldCorners();
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (Vec2 c : corners) {
        Vec2 d = worldToDevice(root, c);
        x0 = std::min(x0, d.x);
        y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x);
        y1 = std::max(y1, d.y);
      }
      // The clip is narrowed before the graphics are added, so a mask also clips the graphics on
      // its own object.
      clip = intersect(clip, {x0, y0, x1 - x0, y1 - y0});
    }
  }
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->enabled()) out.push_back({g, clip, alpha, blocks});
  for (auto& c : o.children())
    collect(*c, root, false, clip, alpha, blocks, out);
}

// A nested canvas is walked separately, so the groups above it are gathered here; otherwise it
// would ignore a faded or press-through parent.
float ancestorsAlpha(const GameObject& o, bool& blocks) {
  float a = 1;
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
      a *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
    }
  return a;
}

}  // namespace

float screenW() {
  return static_cast<float>(Screen::width());
}
float screenH() {
  return static_cast<float>(Screen::height());
}

GameObject* rootCanvasObject(const GameObject& o) {
  GameObject* found = nullptr;
  for (GameObject* p = const_cast<GameObject*>(&o); p; p = p->parent())
    if (p->getComponent<Canvas>()) found = p;
  return found;
}

// Undoes the root's own transform first, so moving or scaling the canvas object does not shift its
// picture on the screen.
Vec2 worldToDevice(const GameObject& root, Vec2 world) {
  Vec2 q = root.transform().inverseTransformPoint(world);
  return {q.x + screenW() / 2, screenH() / 2 - q.y};
}

Vec2 deviceToWorld(const GameObject& root, Vec2 device) {
  Vec2 q{device.x - screenW() / 2, screenH() / 2 - device.y};
  return root.transform().transformPoint(q);
}

const std::vector<Canvas*>& liveCanvases() {
  static LiveObjectsOfType<Canvas> canvases;
  return canvases.get();
}

std::vector<Canvas*> canvasesInOrder() {
  std::vector<Canvas*> list;
  for (Canvas* c : liveCanvases())
    if (c->enabled()) list.push_back(c);
  std::stable_sort(list.begin(), list.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return list;
}

std::vector<GraphicEntry> graphicsOf(Canvas& canvas) {
  std::vector<GraphicEntry> out;
  GameObject& o = canvas.gameObject();
  // Not null here, because the canvas's own object is included in the search.
  GameObject* root = rootCanvasObject(o);
  bool blocks = true;
  float alpha = ancestorsAlpha(o, blocks);
  collect(o, *root, true, std::nullopt, alpha, blocks, out);
  return out;
}

}  // namespace engine::ui_tree
