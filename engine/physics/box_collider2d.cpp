/*
 * Describes a box as one polygon, its corners counter-clockwise around the offset for a positive
 * size; a changed size has the shapes made again.
 */
#include "engine/physics/box_collider2d.hpp"

namespace engine {

void BoxCollider2D::size(Vec2 value) {
  if (value == size_) return;
  size_ = value;
  shapeChanged();
}

void BoxCollider2D::shapes(std::vector<ColliderShape>& out) const {
  Vec2 h = size_ * 0.5f, o = offset();
  out.push_back(ColliderShape::polygon(
      {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}}));
}

}  // namespace engine
