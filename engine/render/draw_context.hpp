#pragma once

#include <array>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/render/render_device.hpp"

namespace engine {

// Maps a plane (world units or canvas pixels) to device pixels: device = M * p + t.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// Collects triangles for one texture and hands them to the device in one call.
class MeshBuilder {
 public:
  // Corners in device pixels and their texture coordinates, in the order bottom-left,
  // bottom-right, top-right, top-left.
  void quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv, Color color);
  // A convex polygon, fanned from its first point.
  void polygon(const std::vector<Vec2>& points, const std::vector<Vec2>& uv, Color color);
  bool empty() const { return vertices_.empty(); }
  void clear();
  void flush(RenderDevice& device, const Bitmap* texture);

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
