/*
 * Gathers coloured, textured triangles in a vertex and an index list and passes them to the device
 * in a single call. One texture serves everything gathered, so a builder must be flushed before
 * the texture changes.
 */
#include "engine/render/draw_context.hpp"

namespace engine {

void MeshBuilder::quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                       Color color) {
  // Indices count from the start of the shared list, so the offset is taken before the new corners
  // are appended.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({corners[i], color, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + i);
}

void MeshBuilder::polygon(const std::vector<Vec2>& points, const std::vector<Vec2>& uv,
                          Color color) {
  if (points.size() < 3 || uv.size() != points.size()) return;
  int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    vertices_.push_back({points[i], color, uv[i]});
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void MeshBuilder::clear() {
  vertices_.clear();
  indices_.clear();
}

void MeshBuilder::flush(RenderDevice& device, const Bitmap* texture) {
  if (!vertices_.empty())
    device.drawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
  clear();
}

}  // namespace engine
