/*
 * Keeps a polygon outline and, when asked for shapes, shifts it by the collider's offset and
 * appends one polygon for each convex piece it splits into.
 */
#include "engine/physics/polygon_collider2d.hpp"

#include "engine/physics/shape_builder.hpp"

namespace engine {

void PolygonCollider2D::points(std::vector<Vec2> value) {
  points_ = std::move(value);
  shapeChanged();
}

void PolygonCollider2D::shapes(std::vector<ColliderShape>& out) const {
  std::vector<Vec2> outline;
  for (Vec2 p : points_)
    outline.push_back(p + offset());
  for (auto& piece : convexPieces(std::move(outline)))
    out.push_back(ColliderShape::polygon(std::move(piece)));
}

}  // namespace engine
