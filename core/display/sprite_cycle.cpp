/*
 * Lays the sprites edge to edge in list order and shifts them by the scroll modulo the strip's
 * width. A write to position measures the widths again and places the pieces, skipping empty
 * renderers and sprites.
 */
#include "core/display/sprite_cycle.hpp"

#include <cmath>

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(SpriteCycle)
    .field("spriteRenderers", &SpriteCycle::spriteRenderers)
    .field("offset", &SpriteCycle::offset);

void SpriteCycle::awake() {
  position(0);
}

void SpriteCycle::position(float value) {
  float scaleX = transform().localScale().x;
  // Scaled down because the pieces are placed in local units; the getter returns this divided
  // value, not the one passed in.
  mPosition = scaleX > 0 ? value / scaleX : value;
  auto widthOf = [](const engine::SpriteRenderer& r) { return r.sprite->bounds().width; };
  float x = 0;
  for (auto& renderer : spriteRenderers)
    if (renderer && renderer->sprite) x += widthOf(*renderer);
  totalWidth = x;
  float shift = totalWidth > 0 ? std::fmod(mPosition, totalWidth) : 0;
  x = 0;
  for (auto& renderer : spriteRenderers) {
    if (!renderer || !renderer->sprite) continue;
    float width = widthOf(*renderer);
    float at = x;
    if (totalWidth > 0) {
      // Two pieces 10 wide with offset 0: scroll 15 gives 15 and 25, and the latter wraps to 5;
      // scroll -15 gives -15, which wraps to 5, and -5.
      at = x + shift;
      if (at <= -width)
        at += totalWidth;
      else if (at > totalWidth)
        at -= totalWidth;
      at -= offset * totalWidth;
    }
    x += width;
    renderer->transform().localPosition({at, 0, 0});
  }
}
