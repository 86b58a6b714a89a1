/*
 * Draws a sprite as quads placed by its object's transform and registers the fields a scene can
 * set. drawnSize picks the size, localBounds shifts it by the pivot, and both bounds and draw
 * start from that rectangle, so what is measured and what is drawn agree. draw cuts the rectangle
 * into pieces, poses their corners and flushes the mesh with the sprite's image.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"

namespace engine {

SPLASH_COMPONENT(SpriteRenderer)
    .field("sprite", &SpriteRenderer::sprite)
    .field("color", &SpriteRenderer::color)
    .field("flipX", &SpriteRenderer::flipX)
    .field("flipY", &SpriteRenderer::flipY)
    .field("drawMode", &SpriteRenderer::drawMode)
    .field("size", &SpriteRenderer::size)
    .field("sortingOrder", &SpriteRenderer::sortingOrder)
    .field("sortingLayerName", &SpriteRenderer::sortingLayerName);

void SpriteRenderer::setSprite(SpritePtr s) {
  sprite = std::move(s);
  // In sliced and tiled mode the size is a layout choice, so a new sprite leaves it alone.
  if (sprite && drawMode == SpriteDrawMode::Simple) size = sprite->size();
}

void SpriteRenderer::awake() {
  // A size that came with the scene is non-zero and is kept.
  if (sprite && size == Vec2{}) size = sprite->size();
}

Vec2 SpriteRenderer::drawnSize() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Simple || size == Vec2{}) return sprite->size();
  return size;
}

Rect SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  Vec2 s = drawnSize();
  // A pivot of (0.5, 0.5) and a size of 2 by 1 give a rectangle from (-1, -0.5) to (1, 0.5).
  return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::bounds() const {
  Rect l = localBounds();
  Transform& t = const_cast<SpriteRenderer*>(this)->transform();
  Vec2 c[4] = {t.transformPoint({l.x, l.y}), t.transformPoint({l.x + l.width, l.y}),
               t.transformPoint({l.x + l.width, l.y + l.height}),
               t.transformPoint({l.x, l.y + l.height})};
  // All four corners count because rotation can make any of them the extreme one: a 2 by 1
  // rectangle turned 90 degrees has bounds 1 by 2.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::draw(WorldDraw& d) {
  if (!sprite || !sprite->image || color.a <= 0) return;
  Rect target = localBounds();
  if (target.width <= 0 || target.height <= 0) return;
  // Kept between draws to reuse its memory; buildSpritePieces empties it first.
  static thread_local std::vector<SpritePiece> pieces;
  buildSpritePieces(*sprite, target, drawMode, 1.0f / sprite->pixelsPerUnit, pieces);
  // Transform::transformPoint walks up the parents for every point; the pose is the same for
  // every corner, so it is read once (the arithmetic per point stays the same).
  Transform& t = transform();
  Vec2 origin = t.position().xy();
  Vec2 scale = t.lossyScale();
  float radians = t.rotation() * kDeg2Rad, cosR = std::cos(radians), sinR = std::sin(radians);
  addSpritePieces(d.mesh, *sprite, pieces, target, flipX, flipY, color, [&](Vec2 p) {
    // Scale comes before rotation, and the position is added last; another order would skew or
    // displace unevenly scaled sprites.
    Vec2 q{p.x * scale.x, p.y * scale.y};
    return d.toDevice.apply(origin + Vec2{q.x * cosR - q.y * sinR, q.x * sinR + q.y * cosR});
  });
  d.mesh.flush(d.device, sprite->image.get());
}

}  // namespace engine
