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
  mPosition = scaleX > 0 ? value / scaleX : value;
  struct Piece {
    engine::SpriteRenderer* renderer;
    float x, width;
  };
  std::vector<Piece> pieces;
  float x = 0;
  for (auto& renderer : spriteRenderers) {
    if (!renderer || !renderer->sprite) continue;
    float width = renderer->sprite->bounds().width;
    renderer->transform().localPosition({x, 0, 0});
    pieces.push_back({renderer.get(), x, width});
    x += width;
  }
  totalWidth = x;
  if (totalWidth <= 0) return;
  float shift = std::fmod(mPosition, totalWidth);
  for (auto& piece : pieces) {
    float at = piece.x + shift;
    if (at <= -piece.width)
      at += totalWidth;
    else if (at > totalWidth)
      at -= totalWidth;
    at -= offset * totalWidth;
    engine::Vec3 local = piece.renderer->transform().localPosition();
    piece.renderer->transform().localPosition({at, local.y, local.z});
  }
}
