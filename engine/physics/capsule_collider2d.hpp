#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

// A box with round ends: size is the full extent, the ends lie along direction.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void size(Vec2 value);
  CapsuleDirection2D direction() const { return direction_; }
  void direction(CapsuleDirection2D value);
  void shapes(std::vector<ColliderShape>& out) const override;

 private:
  friend struct PhysicsFields;
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
