#include "engine/physics/fixed_joint2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/b2_convert.hpp"

namespace engine {

void FixedJoint2D::frequency(float hertz) {
  frequency_ = hertz;
  rebuild();
}

void FixedJoint2D::dampingRatio(float ratio) {
  dampingRatio_ = ratio;
  rebuild();
}

b2Joint* FixedJoint2D::create(b2World& world, b2Body& a, b2Body& b) {
  Vec2 onA, onB;
  worldAnchors(onA, onB);
  b2WeldJointDef def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = a.GetLocalPoint(toB2(onA));
  def.localAnchorB = b.GetLocalPoint(toB2(onB));
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  def.collideConnected = enableCollision();
  if (frequency_ > 0)
    b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &a, &b);
  return world.CreateJoint(&def);
}

}  // namespace engine
