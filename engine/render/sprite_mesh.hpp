#pragma once

#include <functional>
#include <vector>

#include "engine/render/draw_context.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

// One rectangle of a sprite drawn into a rectangle of the target plane.
struct SpritePiece {
  Rect local = {};   // in the target plane (y up)
  Rect source = {};  // in the sprite's pixels (origin bottom-left of the sprite rect)
};

// Cuts the target rectangle into the pieces that draw the sprite there: one piece (simple),
// nine (sliced by the border; the corners keep their size) or a grid of repeats (tiled; the
// border, if any, frames the repeated middle). unitsPerPixel converts sprite pixels to the
// plane's units.
void buildSpritePieces(const Sprite& sprite, Rect target, SpriteDrawMode mode, float unitsPerPixel,
                       std::vector<SpritePiece>& out);

// Texture coordinates of a point given in the sprite's pixels.
Vec2 spriteUv(const Sprite& sprite, Vec2 spritePixel);

// Adds the pieces to the mesh; toDevice maps plane points to device pixels. flipX/flipY
// mirror the pictures about the target's centre.
void addSpritePieces(MeshBuilder& mesh, const Sprite& sprite,
                     const std::vector<SpritePiece>& pieces, Rect target, bool flipX, bool flipY,
                     Color color, const std::function<Vec2(Vec2)>& toDevice);

}  // namespace engine
