/*
 * Hands the stored points out as one chain shape, shifted by offset(), and reports when they are
 * replaced.
 */
#include "engine/physics/edge_collider2d.hpp"

namespace engine {

void EdgeCollider2D::points(std::vector<Vec2> value) {
  points_ = std::move(value);
  shapeChanged();
}

void EdgeCollider2D::shapes(std::vector<ColliderShape>& out) const {
  std::vector<Vec2> line;
  for (Vec2 p : points_)
    line.push_back(p + offset());
  out.push_back(ColliderShape::chain(std::move(line)));
}

}  // namespace engine
