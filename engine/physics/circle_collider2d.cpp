/*
 * Describes a circle as one local shape around the offset, made again only when the radius
 * differs.
 */
#include "engine/physics/circle_collider2d.hpp"

namespace engine {

void CircleCollider2D::radius(float value) {
  if (value == radius_) return;
  radius_ = value;
  shapeChanged();
}

void CircleCollider2D::shapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape::circle(offset(), radius_));
}

}  // namespace engine
