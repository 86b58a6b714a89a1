#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/sim_records.hpp"

class b2Fixture;

namespace engine {

class Rigidbody2D;

// Geometry of a collider in its object's local space (offset included, scale not yet applied).
struct ColliderShape {
  enum class Kind { Circle, Polygon, Chain };
  Kind kind = Kind::Polygon;
  Vec2 center{};             // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // convex polygon (at most 8 points) or open chain

  static ColliderShape circle(Vec2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
  }
  static ColliderShape polygon(std::vector<Vec2> points) {
    ColliderShape s;
    s.points = std::move(points);
    return s;
  }
  static ColliderShape chain(std::vector<Vec2> points) {
    ColliderShape s;
    s.kind = Kind::Chain;
    s.points = std::move(points);
    return s;
  }
};

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or a
// parent; without one it is fixed in the world where its object stands.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void offset(Vec2 value);
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
  void sharedMaterial(std::optional<PhysicsMaterial2D> material);

  // The body this collider moves with, or nullptr when it is fixed in the world.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside the collider as simulated now.
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether the collider currently takes part in the simulation.
  bool isSimulated() const;
  // The surface the collider's shapes use: its own, else its body's, else the default.
  PhysicsMaterial2D effectiveMaterial() const;

  // The shapes this collider is made of.
  virtual void shapes(std::vector<ColliderShape>& out) const = 0;

  // The physics world's record of this collider (empty until the component is attached).
  SimHandle simHandle() const { return sim_; }

 protected:
  void onAttached() override;
  // A shape field changed: the simulated shapes are made again before the next step.
  void shapeChanged();

 private:
  friend struct PhysicsFields;

  // The simulated fixtures (none while the collider is not simulated).
  const std::vector<b2Fixture*>& fixtures() const;

  bool isTrigger_ = false;
  Vec2 offset_{};
  std::optional<PhysicsMaterial2D> sharedMaterial_;

  SimHandle sim_;
};

}  // namespace engine
