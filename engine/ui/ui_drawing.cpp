/*
 * Lays out the UI and draws it as one render pass, canvas by canvas, with each graphic adding its
 * own geometry through a shared mesh.
 */
#include <optional>

#include "engine/object/game_object.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_parts.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

namespace {

class UiPass : public RenderPass {
 public:
  int order() const override { return 100; }
  void prepare() override { UiSystem::layoutAll(); }
  void draw(RenderDevice& device) override { UiSystem::drawAll(device); }
};

}  // namespace

RenderPass& uiDrawingPass() {
  static UiPass pass;
  return pass;
}

void UiSystem::drawAll(RenderDevice& device) {
  MeshBuilder mesh;
  for (Canvas* canvas : ui_tree::canvasesInOrder()) {
    GameObject* root = ui_tree::rootCanvasObject(canvas->gameObject());
    for (ui_tree::GraphicEntry& e : ui_tree::graphicsOf(*canvas)) {
      // An empty clip hides the graphic entirely, while an entry without one is drawn unclipped.
      if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
      device.setClip(e.clip);
      Transform& t = e.graphic->transform();
      UiDraw draw{device, mesh,
                  [&](Vec2 p) { return ui_tree::worldToDevice(*root, t.transformPoint(p)); },
                  e.alpha};
      e.graphic->drawGraphic(draw);
      // Keeps leftover geometry out of the next graphic's drawing.
      mesh.clear();
    }
    // The last graphic's clip would otherwise stay set on the device.
    device.setClip(std::nullopt);
  }
}

}  // namespace engine
