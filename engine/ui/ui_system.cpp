#include "engine/ui/ui_system.hpp"

#include <optional>

#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/graphics.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_parts.hpp"
#include "engine/ui/ui_tree.hpp"

// The module is spread over ui_layout.cpp (rectangles), ui_drawing.cpp (the canvas pass),
// ui_pointer.cpp (raycasts, clicks and drags) and ui_tree.cpp (what they share).

namespace engine {

void UiSystem::install() {
  static bool done = false;
  if (done) return;
  done = true;
  Graphics::install();
  Graphics::addPass(uiDrawingPass());
  Runtime::addSubsystem(uiPointerRouting());
  Input::setUiHitTest([](Vec2 p) { return UiSystem::isOverUi(p); });
  Input::setUiLocator([](const GameObject& o) -> std::optional<Vec2> {
    auto* rt = o.getComponent<RectTransform>();
    GameObject* root = ui_tree::rootCanvasObject(o);
    if (!rt || !root) return std::nullopt;
    Rect r = rt->rect();
    Vec2 d = ui_tree::worldToDevice(
        *root, o.transform().transformPoint({r.x + r.width / 2, r.y + r.height / 2}));
    return Vec2{d.x, ui_tree::screenH() - d.y};
  });
}

void UiSystem::reset() {}

}  // namespace engine
