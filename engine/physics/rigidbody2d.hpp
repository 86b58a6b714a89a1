#pragma once

#include <optional>

#include "engine/object/component.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/sim_records.hpp"

class b2Body;

namespace engine {

// A 2D rigid body. Its simulated body exists while the object is active, the component is
// simulated and not being destroyed; values set meanwhile are kept and applied when it returns.
// Colliders on this object and on its descendants (without a body of their own) belong to it.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void bodyType(RigidbodyType2D type);
  float mass() const { return mass_; }
  void mass(float kilograms);
  float gravityScale() const { return gravityScale_; }
  void gravityScale(float scale);
  float drag() const { return drag_; }
  void drag(float linearDrag);
  float angularDrag() const { return angularDrag_; }
  void angularDrag(float value);
  bool simulated() const { return simulated_; }
  void simulated(bool on);
  bool freezeRotation() const { return freezeRotation_; }
  void freezeRotation(bool on);

  // Units per second.
  Vec2 velocity() const;
  void velocity(Vec2 value);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void angularVelocity(float degreesPerSecond);

  // The surface every collider of this body uses unless it has its own; empty for the default.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
  void sharedMaterial(std::optional<PhysicsMaterial2D> material);

  // Pose of the simulated body; the transform's pose while it has none or was moved by hand.
  Vec2 position() const;
  float rotation() const;
  Vec2 worldCenterOfMass() const;
  bool isAwake() const;
  void wakeUp();
  bool hasBody() const { return simBody() != nullptr; }

  // Forces act during the next step; impulses change the velocity at once. Values given while
  // the body is not simulated are applied when it is made.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The physics world's record of this body (empty until the component is attached).
  SimHandle simHandle() const { return sim_; }

 protected:
  void onAttached() override;

 private:
  friend struct PhysicsFields;

  // The simulated body, or nullptr while there is none.
  b2Body* simBody() const;
  void settleMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  bool freezeRotation_ = false;
  // The velocities to start with; the physics keeps here those of a body it removes, so the
  // body comes back moving as it left.
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  std::optional<PhysicsMaterial2D> sharedMaterial_;

  SimHandle sim_;
};

}  // namespace engine
