/*
 * Builds a capsule from a rectangle and two end circles, or from one circle when no straight part
 * is left.
 */
#include "engine/physics/capsule_collider2d.hpp"

#include <algorithm>

namespace engine {

void CapsuleCollider2D::size(Vec2 value) {
  if (value == size_) return;
  size_ = value;
  shapeChanged();
}

void CapsuleCollider2D::direction(CapsuleDirection2D value) {
  if (value == direction_) return;
  direction_ = value;
  shapeChanged();
}

void CapsuleCollider2D::shapes(std::vector<ColliderShape>& out) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? size_.x : size_.y;
  float along = vertical ? size_.y : size_.x;
  float r = across * 0.5f;
  // At the default 0.5 by 1 upright, r and half are both 0.25, so the ends reach 0.5 from the
  // centre. At 2 by 1 upright, half is held at 0 and a circle of radius 1 remains, taller than the
  // size says.
  float half = std::max(along * 0.5f - r, 0.0f);  // half length of the straight part
  Vec2 o = offset();
  // Takes u along the capsule and v across it; swapping the axes for an upright one also turns the
  // corner order clockwise.
  auto at = [vertical, o](float u, float v) { return o + (vertical ? Vec2{v, u} : Vec2{u, v}); };
  if (half <= 0) {
    out.push_back(ColliderShape::circle(o, r));
    return;
  }
  out.push_back(ColliderShape::polygon({at(-half, -r), at(half, -r), at(half, r), at(-half, r)}));
  out.push_back(ColliderShape::circle(at(-half, 0), r));
  out.push_back(ColliderShape::circle(at(half, 0), r));
}

}  // namespace engine
