/*
 * Draws a line through a list of points as one quad per segment. draw() brings the points into
 * world space, measures the distance along them and finds an outward direction at each point, then
 * builds the quads from these lists. Neighbouring segments use the same direction and width at
 * their common point, so their edges meet without a gap. Widths are applied in world units; only
 * finished corners go through the device matrix.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"

namespace engine {

SPLASH_COMPONENT(LineRenderer)
    .field("positions", &LineRenderer::positions)
    .field("startWidth", &LineRenderer::startWidth)
    .field("endWidth", &LineRenderer::endWidth)
    .field("startColor", &LineRenderer::startColor)
    .field("endColor", &LineRenderer::endColor)
    .field("useWorldSpace", &LineRenderer::useWorldSpace)
    .field("loop", &LineRenderer::loop)
    .field("sortingOrder", &LineRenderer::sortingOrder)
    .field("sortingLayerName", &LineRenderer::sortingLayerName);

void LineRenderer::setPosition(int index, Vec3 p) {
  // The list does not grow to fit an index: positionCount(n) or setPositions() has to make room
  // first.
  if (index < 0 || index >= positionCount()) {
    Log::warning("render", "LineRenderer.setPosition: index " + std::to_string(index) +
                               " outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::draw(WorldDraw& d) {
  if (positions.size() < 2) return;
  std::vector<Vec2> pts;
  pts.reserve(positions.size() + 1);
  Transform& t = transform();
  for (const Vec3& p : positions)
    pts.push_back(useWorldSpace ? p.xy() : t.transformPoint(p.xy()));
  // Repeating the first point at the end makes the closing segment an ordinary one for the loops
  // below.
  if (loop) pts.push_back(pts.front());

  // Length along the line, so width and colour follow distance rather than point count.
  std::vector<float> along(pts.size(), 0.0f);
  for (std::size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
  // When all points coincide the length is 0; dividing by 1 instead keeps every fraction at 0.
  float total = along.back() > 0 ? along.back() : 1.0f;

  // Each point is pushed out along the mean of its segments' normals (a mitred joint, capped
  // so sharp turns do not spike).
  std::vector<Vec2> normals(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vec2 before = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vec2{};
    Vec2 after = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).normalized() : Vec2{};
    Vec2 dir = (before + after).normalized();
    // If the line doubles straight back, the two directions cancel out, and the segment after the
    // point decides.
    if (dir == Vec2{}) dir = after == Vec2{} ? before : after;
    Vec2 n{-dir.y, dir.x};
    Vec2 seg = after == Vec2{} ? before : after;
    float cosine = Vec2::dot(n, Vec2{-seg.y, seg.x});
    // At a right-angle turn the cosine is about 0.71, so the offset is stretched about 1.41 times
    // to keep the strip's width. Turns sharper than 120 degrees, with a cosine below 0.5, are held
    // at 2.
    float miter = cosine > 0.5f ? 1.0f / cosine : 2.0f;
    normals[i] = n * miter;
  }
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    float f0 = along[i] / total, f1 = along[i + 1] / total;
    // Halved because the offset goes to both sides: from width 0.2 to 0.4, the point half-way has
    // width 0.3 and is offset by 0.15 each way.
    float w0 = lerp(startWidth, endWidth, f0) * 0.5f, w1 = lerp(startWidth, endWidth, f1) * 0.5f;
    Color c0 = Color::lerp(startColor, endColor, f0), c1 = Color::lerp(startColor, endColor, f1);
    Vec2 a0 = d.toDevice.apply(pts[i] - normals[i] * w0);
    Vec2 a1 = d.toDevice.apply(pts[i + 1] - normals[i + 1] * w1);
    Vec2 b1 = d.toDevice.apply(pts[i + 1] + normals[i + 1] * w1);
    Vec2 b0 = d.toDevice.apply(pts[i] + normals[i] * w0);
    Vertex v[4] = {{a0, c0, {}}, {a1, c1, {}}, {b1, c1, {}}, {b0, c0, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    d.device.drawTriangles(nullptr, v, 4, idx, 6);
  }
}

}  // namespace engine
