#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

// A simple polygon (convex or not, either winding); made of convex pieces for the simulation.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void points(std::vector<Vec2> value);
  void shapes(std::vector<ColliderShape>& out) const override;

 private:
  friend struct PhysicsFields;
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
