/*
 * Routes the left mouse button and the wheel to UI components, and answers hit tests and point
 * conversions for the canvases. Each frame `beginFrame` feeds the pointer position to `press`,
 * `hold` and `release`, which share the pressed button, the scroll view, the start point and the
 * drag flag. A press begins as a possible click and turns into a drag once it travels far enough,
 * after which the button no longer takes part. `raycast` decides what lies under the pointer by
 * walking the drawing order backwards.
 */
#include <vector>

#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/runtime/subsystem.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_parts.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

namespace {

using ui_tree::deviceToWorld;
using ui_tree::rootCanvasObject;
using ui_tree::screenH;
using ui_tree::worldToDevice;

// Pointer handling: presses go to the button under them, drags to the scroll view.
class UiEvents : public Subsystem {
 public:
  // Right after input has taken this frame's events.
  int order() const override { return -90; }

  // The order press, hold, release matters: a button that goes down and up within one frame still
  // gets both its `pointerDown` and its `pointerUp`.
  void beginFrame() override {
    Vec2 p = Input::mousePosition().xy();
    if (Input::getMouseButtonDown(0)) press(p);
    if (Input::getMouseButton(0) && !Input::getMouseButtonDown(0)) hold(p);
    if (Input::getMouseButtonUp(0)) release(p);
    if (Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2{})
      if (Graphic* g = UiSystem::raycast(p))
        if (auto* s = g->gameObject().getComponentInParent<ScrollRect>()) s->scrollBy(wheel);
  }

  void reset() override {
    button_.reset();
    scroll_.reset();
    dragging_ = false;
  }

 private:
  // Climbs from the hit graphic to the nearest active button and the nearest active scroll view.
  // The climb ends at the scroll view, so a button above it is not pressed, while one on the same
  // object is, being looked up first.
  void press(Vec2 p) {
    reset();
    start_ = p;
    Graphic* g = UiSystem::raycast(p);
    if (!g) return;
    for (GameObject* o = &g->gameObject(); o; o = o->parent()) {
      if (!button_)
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) button_ = b;
      if (auto* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
        scroll_ = s;
        break;
      }
    }
    if (Button* b = button_.get()) b->pointerDown();
  }

  void hold(Vec2 p) {
    ScrollRect* s = scroll_.get();
    // The distance must exceed the threshold of 10: from (100, 100), a pointer at (106, 108) is
    // exactly 10 away and still a click, while (107, 108) starts the drag.
    if (!dragging_ && s && Vec2::distance(p, start_) > EventSystem::kDragThreshold) {
      dragging_ = true;
      if (Button* b = button_.get()) b->pointerCancel();
      button_.reset();
      s->beginDrag(start_);
    }
    if (dragging_ && s) s->drag(p);
  }

  void release(Vec2 p) {
    if (dragging_) {
      if (ScrollRect* s = scroll_.get()) s->endDrag(p);
    } else if (Button* b = button_.get()) {
      // Hit again at release, because the pointer may have left the button without becoming a
      // drag. A graphic on a child, such as a label, counts as inside.
      Graphic* g = UiSystem::raycast(p);
      bool inside =
          g && (&g->gameObject() == &b->gameObject() || g->gameObject().isChildOf(b->gameObject()));
      b->pointerUp(inside);
    }
    button_.reset();
    scroll_.reset();
    dragging_ = false;
  }

  Ref<Button> button_;
  Ref<ScrollRect> scroll_;
  Vec2 start_ = {};
  bool dragging_ = false;
};

}  // namespace

Subsystem& uiPointerRouting() {
  static UiEvents events;
  return events;
}

// Screen y runs up and device y down: on a screen 600 high, y 100 becomes 500. Canvases and their
// graphics are both visited in reverse drawing order, so the first hit is the one in front.
Graphic* UiSystem::raycast(Vec2 screenPoint) {
  Vec2 device{screenPoint.x, screenH() - screenPoint.y};
  auto canvases = ui_tree::canvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* root = rootCanvasObject((*it)->gameObject());
    auto entries = ui_tree::graphicsOf(**it);
    Vec2 world = deviceToWorld(*root, device);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (!e->graphic->raycastTarget || !e->blocks) continue;
      // The clip is in device pixels, while the rectangle tested below is in the graphic's own
      // space, hence the two forms of the same point.
      if (e->clip && !e->clip->contains(device)) continue;
      Vec2 local = e->graphic->transform().inverseTransformPoint(world);
      Rect r = e->graphic->rect();
      if (r.width > 0 && r.height > 0 && r.contains(local)) return e->graphic;
    }
  }
  return nullptr;
}

std::vector<CanvasGroup*> UiSystem::canvasGroupsUp(const GameObject& object) {
  // Disabled groups are listed too; `groupsInteractable` passes over them when it is asked.
  std::vector<CanvasGroup*> groups;
  for (const GameObject* p = &object; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>()) groups.push_back(g);
  return groups;
}

bool UiSystem::groupsInteractable(const std::vector<CanvasGroup*>& groups) {
  for (CanvasGroup* g : groups)
    if (g->enabled() && !g->interactable) return false;
  return true;
}

Vec2 UiSystem::screenToLocal(const GameObject& object, Vec2 screenPoint) {
  GameObject* root = rootCanvasObject(object);
  if (!root) return {};
  Vec2 world = deviceToWorld(*root, {screenPoint.x, screenH() - screenPoint.y});
  return object.transform().inverseTransformPoint(world);
}

Vec2 UiSystem::localToScreen(const GameObject& object, Vec2 localPoint) {
  GameObject* root = rootCanvasObject(object);
  if (!root) return {};
  Vec2 device = worldToDevice(*root, object.transform().transformPoint(localPoint));
  return {device.x, screenH() - device.y};
}

bool EventSystem::isPointerOverGameObject() {
  return UiSystem::isOverUi(Input::mousePosition().xy());
}

}  // namespace engine
