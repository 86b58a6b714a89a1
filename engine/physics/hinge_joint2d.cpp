/*
 * Pins two bodies with a Box2D revolute joint, converting between the degrees used here and
 * Box2D's radians. create() copies the motor and limit settings into a new joint, while the
 * setters push them to the existing one through applyLive(), without a rebuild.
 */
#include "engine/physics/hinge_joint2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/anchored_joint_def.hpp"

namespace engine {

void HingeJoint2D::useMotor(bool on) {
  useMotor_ = on;
  applyLive();
}

void HingeJoint2D::motor(JointMotor2D value) {
  motor_ = value;
  applyLive();
}

void HingeJoint2D::useLimits(bool on) {
  useLimits_ = on;
  applyLive();
}

void HingeJoint2D::limits(JointAngleLimits2D value) {
  limits_ = value;
  applyLive();
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(simulatedJoint());
  return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(simulatedJoint());
  return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

void HingeJoint2D::applyLive() {
  auto* j = static_cast<b2RevoluteJoint*>(simulatedJoint());
  // With no simulated joint the stored values wait for create().
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  j->EnableLimit(useLimits_);
  // Box2D needs lower <= upper, so limits of 45 and -45 become -45 to 45.
  j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
               std::max(limits_.min, limits_.max) * kDeg2Rad);
  // Sleeping bodies are not solved; awake, they follow the new settings from the next step.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

b2Joint* HingeJoint2D::create(b2World& world, b2Body& a, b2Body& b) {
  Vec2 onA, onB;
  worldAnchors(onA, onB);
  auto def = anchoredJointDef<b2RevoluteJointDef>(a, b, onA, onB, enableCollision());
  // The present pose becomes angle 0, so a rebuild restarts the count for limits and jointAngle().
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  def.enableLimit = useLimits_;
  def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
  def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  return world.CreateJoint(&def);
}

}  // namespace engine
