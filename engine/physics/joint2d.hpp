#pragma once

#include <limits>

#include "engine/object/behaviour.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/sim_records.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody2D;

// Base of the 2D joints. A joint links the Rigidbody2D of its own object to connectedBody, or
// to the world when that is empty. It breaks (and is destroyed, after onJointBreak2D reached
// the behaviours of its object) when the reaction force or torque of a step exceeds the limit.
class Joint2D : public Behaviour {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void connectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void enableCollision(bool on);
  float breakForce() const { return breakForce_; }
  void breakForce(float force) { breakForce_ = force; }
  float breakTorque() const { return breakTorque_; }
  void breakTorque(float torque) { breakTorque_ = torque; }

  Rigidbody2D* attachedRigidbody() const;
  // Reaction of the last step (zero while not simulated).
  Vec2 reactionForce() const;
  float reactionTorque() const;
  bool isSimulated() const { return simulatedJoint() != nullptr; }
  bool broken() const;

  // The physics world's record of this joint (empty until the joint is attached).
  SimHandle simHandle() const { return sim_; }
  // Makes the simulated joint between the two bodies (b is the own body, a the other one);
  // the physics world calls it when it syncs.
  b2Joint* makeSimulated(b2World& world, b2Body& a, b2Body& b) { return create(world, a, b); }

 protected:
  void onAttached() override;
  // A setting that needs a new simulated joint changed.
  void rebuild();
  b2Joint* simulatedJoint() const;
  // Makes the simulated joint between the two bodies (b is the own body, a the other one).
  virtual b2Joint* create(b2World& world, b2Body& a, b2Body& b) = 0;

 private:
  friend struct PhysicsFields;

  Ref<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();

  SimHandle sim_;
};

// A joint with an anchor on its own body and one on the connected body (a world point when
// connected to the world). With autoConfigureConnectedAnchor the connected anchor is placed
// where the own anchor is when the joint is made.
class AnchoredJoint2D : public Joint2D {
 public:
  Vec2 anchor() const { return anchor_; }
  void anchor(Vec2 local);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void connectedAnchor(Vec2 value);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void autoConfigureConnectedAnchor(bool on);

 protected:
  // World positions of both anchors for a joint made now; fills the connected anchor when it
  // is configured automatically.
  void worldAnchors(Vec2& onA, Vec2& onB);

 private:
  friend struct PhysicsFields;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigureConnectedAnchor_ = true;
};

}  // namespace engine
