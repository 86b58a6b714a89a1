/*
 * Reads the target's position on each update, scrolls the SpriteCycle on the same object by its x
 * and sets the local height from its y. awake finds the strip and start falls back to the main
 * camera; update idles while either is absent.
 */
#include "core/display/sprite_cycle_parallax.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/render/camera.hpp"

SPLASH_COMPONENT(SpriteCycleParallax)
    .field("target", &SpriteCycleParallax::target)
    .field("factor", &SpriteCycleParallax::factor);

void SpriteCycleParallax::awake() {
  spriteCicle = getComponent<SpriteCycle>();
}

void SpriteCycleParallax::start() {
  if (!target)
    if (engine::Camera* camera = engine::Camera::main()) target = &camera->gameObject();
}

void SpriteCycleParallax::update() {
  if (!target || !spriteCicle) return;
  engine::Vec3 at = target->transform().position();
  float scroll = at.x * factor.x;
  // scrolled_ starts empty and so differs from any number: the first update places the strip even
  // at scroll 0.
  if (scrolled_ != scroll) {
    spriteCicle->position(scroll);
    scrolled_ = scroll;
  }
  engine::Vec3 local = transform().localPosition();
  engine::Vec3 place{local.x, at.y * factor.y, local.z};
  if (place != local) transform().localPosition(place);
}
