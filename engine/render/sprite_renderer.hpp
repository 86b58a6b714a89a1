#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_mesh.hpp"

namespace engine {

// Draws a sprite at its object's pose, tinted by color. Sliced and tiled sprites are drawn at
// `size` (world units), which may change at run time; simple ones at the sprite's own size.
class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite = {};
  Color color = {};
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // Zero until set: then the sprite's own size.
  Vec2 size = {};

  // Assigning a sprite in simple mode also takes its size, as the editor would.
  void setSprite(SpritePtr s);
  // The size drawn: `size` when set, else the sprite's size (zero without a sprite).
  Vec2 drawnSize() const;
  // Local rectangle drawn, relative to the object's origin (pivot applied).
  Rect localBounds() const;
  // Axis-aligned world bounds of the drawn rectangle.
  Rect bounds() const;

  void awake() override;
  void draw(WorldDraw& draw) override;
};

}  // namespace engine
