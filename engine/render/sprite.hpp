#pragma once

#include <memory>
#include <string>

#include "engine/io/field_codec.hpp"
#include "engine/math/vec.hpp"
#include "engine/render/bitmap.hpp"

namespace engine {

// Border widths of a nine-sliced sprite, in pixels: left, bottom, right, top.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture (or part of one) with its pivot and pixel density. Loaded as the resource kind
// "sprite" from PNG files; "<name>.sprite.json" next to the PNG, or the picture's entry in
// the "Sprites/manifest" resource, sets pixelsPerUnit (or ppu), pivot [x, y] (0..1) and
// border [left, bottom, right, top] in pixels.
class Sprite {
 public:
  std::string name = {};
  std::shared_ptr<Bitmap> image = {};
  Rect rect = {};                // pixels inside the image, origin top-left
  Vec2 pivot = {0.5f, 0.5f};     // normalised, origin bottom-left
  float pixelsPerUnit = 100.0f;  // world units are pixels / pixelsPerUnit
  SpriteBorder border = {};

  // Size in world units.
  Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // Bounds in local space of an unscaled renderer (pivot at the origin).
  Rect bounds() const;

  static std::shared_ptr<Sprite> fromImage(std::shared_ptr<Bitmap> image, std::string name,
                                           float pixelsPerUnit = 100.0f);
  // Makes sprites loadable through Resources::load<Sprite>; done on first use of the module.
  static void registerResourceKind();
};

using SpritePtr = std::shared_ptr<Sprite>;

// A sprite field in a scene file is its resource path ("Sprites/coin"); null leaves it empty.
// A missing picture is reported and leaves the field empty, so the rest of the scene loads.
template <>
struct FieldCodec<SpritePtr> {
  static bool read(const nlohmann::json& j, SpritePtr& out, LoadContext& ctx, std::string& error);
};

}  // namespace engine
