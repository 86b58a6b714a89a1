#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

// A circle; with a non-uniform scale the larger axis sets the radius.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void radius(float value);
  void shapes(std::vector<ColliderShape>& out) const override;

 private:
  friend struct PhysicsFields;
  float radius_ = 0.5f;
};

}  // namespace engine
