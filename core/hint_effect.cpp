/*
 * Visual helpers for HUD balances: one instantiates an effect over an element and sets its draw
 * order, the other scales an icon up and back down.
 */
#include "core/hint_effect.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

engine::GameObject* makeHudEffect(const engine::TemplateRef& effect, engine::GameObject& at,
                                  int sortingOrder) {
  if (!effect) return nullptr;
  engine::GameObject* made = effect.instantiate();
  if (!made) return nullptr;
  if (made->getComponent<engine::RectTransform>()) {
    made->setParent(at.parent(), false);
    made->transform().position(at.transform().position());
  } else if (auto screen = engine::Input::screenPointOf(at); screen && engine::Camera::main()) {
    // The element's screen point is turned back into world space and put on the z = 0 plane.
    // Without a screen point or a main camera the effect stays where it was instantiated.
    engine::Vec3 world = engine::Camera::main()->screenToWorldPoint(engine::Vec3(*screen));
    made->transform().position(engine::Vec3(world.x, world.y, 0));
  }
  for (auto* canvas : made->getComponentsInChildren<engine::Canvas>(true))
    canvas->sortingOrder = sortingOrder;
  for (auto* renderer : made->getComponentsInChildren<engine::Renderer>(true))
    renderer->sortingOrder = sortingOrder;
  return made;
}

void pulseIcon(engine::GameObject& icon, float scale, float growTime, float shrinkTime) {
  // The shrink starts only once the growth has ended, and the icon may be destroyed by then; the
  // captured Ref is tested first, where a plain reference would dangle.
  engine::Ref<engine::GameObject> grown(&icon);
  engine::Tweens::scale(
      icon, {scale, scale}, {.duration = growTime, .time = engine::TimeKind::Real},
      [grown, shrinkTime] {
        if (grown)
          engine::Tweens::scale(*grown, {1, 1},
                                {.duration = shrinkTime, .time = engine::TimeKind::Real});
      });
}
