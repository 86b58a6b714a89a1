#include "engine/physics/joint2d.hpp"

#include <box2d/box2d.h>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

Joint2D::~Joint2D() {
  if (sim_) PhysicsWorld::instance().remove(*this);
}

void Joint2D::onAttached() {
  sim_ = PhysicsWorld::instance().add(*this);
}

void Joint2D::rebuild() {
  PhysicsWorld::instance().rebuildJoint(sim_);
  PhysicsWorld::settingsChanged();
}

void Joint2D::connectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  PhysicsWorld::instance().jointConnected(sim_, body != nullptr);
  rebuild();
}

void Joint2D::enableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  return gameObject().getComponent<Rigidbody2D>();
}

b2Joint* Joint2D::simulatedJoint() const {
  const JointRecord* record = PhysicsWorld::instance().jointRecord(sim_);
  return record ? record->joint : nullptr;
}

bool Joint2D::broken() const {
  const JointRecord* record = PhysicsWorld::instance().jointRecord(sim_);
  return record && record->broken;
}

// Box2D keeps the last step's impulses until the next step, so the reaction is worked out
// from them when asked rather than for every joint in every step.
Vec2 Joint2D::reactionForce() const {
  b2Joint* joint = simulatedJoint();
  if (!joint) return {};
  return toVec(joint->GetReactionForce(PhysicsWorld::instance().lastStepInvDt()));
}

float Joint2D::reactionTorque() const {
  b2Joint* joint = simulatedJoint();
  if (!joint) return 0;
  return joint->GetReactionTorque(PhysicsWorld::instance().lastStepInvDt());
}

void AnchoredJoint2D::anchor(Vec2 local) {
  anchor_ = local;
  rebuild();
}

void AnchoredJoint2D::connectedAnchor(Vec2 value) {
  // A value given by hand is meant to be used, not recomputed.
  connectedAnchor_ = value;
  autoConfigureConnectedAnchor_ = false;
  rebuild();
}

void AnchoredJoint2D::autoConfigureConnectedAnchor(bool on) {
  autoConfigureConnectedAnchor_ = on;
  rebuild();
}

void AnchoredJoint2D::worldAnchors(Vec2& onA, Vec2& onB) {
  // The bodies stand where their transforms are: the world has just been brought in step.
  onB = transform().transformPoint(anchor_);
  Rigidbody2D* other = connectedBody();
  if (other) {
    if (autoConfigureConnectedAnchor_)
      connectedAnchor_ = other->transform().inverseTransformPoint(onB);
    onA = other->transform().transformPoint(connectedAnchor_);
  } else {
    if (autoConfigureConnectedAnchor_) connectedAnchor_ = onB;
    onA = connectedAnchor_;
  }
}

}  // namespace engine
