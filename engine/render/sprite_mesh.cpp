/*
 * Turns a sprite and a target rectangle into textured quads in two stages. buildSpritePieces pairs
 * plane rectangles with rectangles of sprite pixels, handing repeated areas to tiledArea, which
 * cuts each axis separately with repeatRuns. addSpritePieces then mirrors the corners, maps them
 * through toDevice and looks up their texture coordinates with spriteUv. The piece list is the
 * only thing passed between the stages, so both must be given the same sprite and target.
 */
#include "engine/render/sprite_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Splits [start, start + length) into runs of `step` (the last one cut short), giving each
// run's plane interval and the fraction of one repeat it covers.
void repeatRuns(float start, float length, float step, std::vector<std::pair<float, float>>& runs) {
  runs.clear();
  if (length <= 0) return;
  // A picture without extent along this axis gives one run over the whole length; stepping by it
  // would never reach the end.
  if (step <= 1e-6f) {
    runs.push_back({start, length});
    return;
  }
  // A very small step would make millions of quads; past this the repeats are stretched.
  constexpr int kMaxRepeats = 256;
  // With length 1000 and step 1 the step becomes 3.90625, giving 256 runs.
  if (length / step > kMaxRepeats) step = length / kMaxRepeats;
  // Length 2.5 with step 1 gives runs of 1, 1 and 0.5. The 1e-5 margin keeps rounding from adding
  // a sliver at the end.
  for (float at = 0; at < length - 1e-5f; at += step)
    runs.push_back({start + at, std::min(step, length - at)});
}

void tiledArea(Rect local, Rect source, float unitsPerPixel, std::vector<SpritePiece>& out) {
  std::vector<std::pair<float, float>> xs, ys;
  repeatRuns(local.x, local.width, source.width * unitsPerPixel, xs);
  repeatRuns(local.y, local.height, source.height * unitsPerPixel, ys);
  float fullW = source.width * unitsPerPixel, fullH = source.height * unitsPerPixel;
  for (auto [y, h] : ys)
    for (auto [x, w] : xs) {
      // A run cut to half a repeat shows half of the source, starting at its left or bottom edge,
      // so the picture is cropped, not squeezed. Runs stretched by the repeat limit exceed the
      // full size and are held at 1.
      float fx = fullW > 0 ? std::min(1.0f, w / fullW) : 1.0f;
      float fy = fullH > 0 ? std::min(1.0f, h / fullH) : 1.0f;
      out.push_back({{x, y, w, h}, {source.x, source.y, source.width * fx, source.height * fy}});
    }
}

}  // namespace

void buildSpritePieces(const Sprite& sprite, Rect target, SpriteDrawMode mode, float unitsPerPixel,
                       std::vector<SpritePiece>& out) {
  out.clear();
  Rect whole{0, 0, sprite.rect.width, sprite.rect.height};
  const SpriteBorder& b = sprite.border;
  if (mode == SpriteDrawMode::Simple || (mode == SpriteDrawMode::Sliced && !b.any())) {
    out.push_back({target, whole});
    return;
  }
  if (mode == SpriteDrawMode::Tiled && !b.any()) {
    tiledArea(target, whole, unitsPerPixel, out);
    return;
  }
  // Nine-slice: corners keep their size unless the target is smaller than both borders.
  float l = b.left * unitsPerPixel, r = b.right * unitsPerPixel;
  float bo = b.bottom * unitsPerPixel, t = b.top * unitsPerPixel;
  // Borders of 30 and 10 in a target 20 wide give a factor of 0.5, so they shrink to 15 and 5 and
  // the middle column has no width left.
  float sx = (l + r) > target.width && l + r > 0 ? target.width / (l + r) : 1.0f;
  float sy = (bo + t) > target.height && bo + t > 0 ? target.height / (bo + t) : 1.0f;
  l *= sx;
  r *= sx;
  bo *= sy;
  t *= sy;
  float xs[4] = {target.x, target.x + l, target.x + target.width - r, target.x + target.width};
  float ys[4] = {target.y, target.y + bo, target.y + target.height - t, target.y + target.height};
  // The source cuts stay at the unscaled borders, so a shrunken corner still shows its whole
  // picture.
  float us[4] = {0, b.left, sprite.rect.width - b.right, sprite.rect.width};
  float vs[4] = {0, b.bottom, sprite.rect.height - b.top, sprite.rect.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Rect source{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      // A side without a border makes an empty row or column here, which needs no quad.
      if (local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0)
        continue;
      if (mode == SpriteDrawMode::Tiled && i == 1 && j == 1)
        tiledArea(local, source, unitsPerPixel, out);
      else
        out.push_back({local, source});
    }
}

Vec2 spriteUv(const Sprite& sprite, Vec2 p) {
  if (!sprite.image || sprite.image->empty()) return {};
  float w = static_cast<float>(sprite.image->width());
  float h = static_cast<float>(sprite.image->height());
  // The sprite's pixels count up from the bottom, the image's rows down from the top. With rect.y
  // 10, height 20 and an image 100 high, p.y 0 gives 0.3 and p.y 20 gives 0.1.
  return {(sprite.rect.x + p.x) / w, (sprite.rect.y + sprite.rect.height - p.y) / h};
}

void addSpritePieces(MeshBuilder& mesh, const Sprite& sprite,
                     const std::vector<SpritePiece>& pieces, Rect target, bool flipX, bool flipY,
                     Color color, const std::function<Vec2(Vec2)>& toDevice) {
  float cx = target.x + target.width * 0.5f, cy = target.y + target.height * 0.5f;
  // Only the positions are mirrored; the texture coordinates stay with their corners, and that is
  // what turns the picture round. About a centre of 5, x 2 goes to 8.
  auto mirror = [&](Vec2 p) {
    return Vec2{flipX ? 2 * cx - p.x : p.x, flipY ? 2 * cy - p.y : p.y};
  };
  for (const SpritePiece& piece : pieces) {
    const Rect& L = piece.local;
    const Rect& S = piece.source;
    std::array<Vec2, 4> local = {Vec2{L.x, L.y}, Vec2{L.x + L.width, L.y},
                                 Vec2{L.x + L.width, L.y + L.height}, Vec2{L.x, L.y + L.height}};
    std::array<Vec2, 4> src = {Vec2{S.x, S.y}, Vec2{S.x + S.width, S.y},
                               Vec2{S.x + S.width, S.y + S.height}, Vec2{S.x, S.y + S.height}};
    std::array<Vec2, 4> corners, uv;
    for (int i = 0; i < 4; ++i) {
      corners[i] = toDevice(mirror(local[i]));
      uv[i] = spriteUv(sprite, src[i]);
    }
    mesh.quad(corners, uv, color);
  }
}

}  // namespace engine
