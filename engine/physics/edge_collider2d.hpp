#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

// An open line of segments through points; it has no inside, so point queries never hit it.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void points(std::vector<Vec2> value);
  void shapes(std::vector<ColliderShape>& out) const override;

 private:
  friend struct PhysicsFields;
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
