#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/physics_types.hpp"

class b2Body;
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
  bool isSimulated() const { return !fixtures_.empty(); }

  // The shapes this collider is made of.
  virtual void shapes(std::vector<ColliderShape>& out) const = 0;

 protected:
  void onAttached() override;
  // A shape field changed: the simulated shapes are made again before the next step.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend struct PhysicsFields;

  PhysicsMaterial2D effectiveMaterial() const;
  void refreshMaterial();

  bool isTrigger_ = false;
  Vec2 offset_{};
  std::optional<PhysicsMaterial2D> sharedMaterial_;

  bool registered_ = false;
  bool shapeDirty_ = true;
  b2Body* host_ = nullptr;     // body the fixtures are on
  b2Body* ownBody_ = nullptr;  // static body made for a collider without a Rigidbody2D
  Rigidbody2D* hostRigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  // Local poses between this object and its body's object when the shapes were made.
  std::vector<float> placement_;
  Vec2 syncedPosition_{};
  float syncedRotation_ = 0;
  // Transform::version() at the last sync: unchanged, neither the pose nor the placement moved.
  std::uint64_t syncedVersion_ = 0;
  // The Rigidbody2D found on the object or a parent, good while the scenes did not change.
  UntilScenesChange<Rigidbody2D*> foundBody_;
  // The touch hooks the object's behaviours define (Behaviour::Hook bits), kept the same way.
  UntilScenesChange<std::uint16_t> listeners_;
};

}  // namespace engine
