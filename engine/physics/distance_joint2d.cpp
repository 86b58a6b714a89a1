#include "engine/physics/distance_joint2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/b2_convert.hpp"

namespace engine {

void DistanceJoint2D::distance(float value) {
  distance_ = value;
  autoConfigureDistance_ = false;
  rebuild();
}

void DistanceJoint2D::autoConfigureDistance(bool on) {
  autoConfigureDistance_ = on;
  rebuild();
}

void DistanceJoint2D::maxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  rebuild();
}

b2Joint* DistanceJoint2D::create(b2World& world, b2Body& a, b2Body& b) {
  Vec2 onA, onB;
  worldAnchors(onA, onB);
  if (autoConfigureDistance_) distance_ = Vec2::distance(onA, onB);
  b2DistanceJointDef def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = a.GetLocalPoint(toB2(onA));
  def.localAnchorB = b.GetLocalPoint(toB2(onB));
  def.collideConnected = enableCollision();
  def.length = std::max(distance_, b2_linearSlop);
  def.maxLength = def.length;
  def.minLength = maxDistanceOnly_ ? 0 : def.length;
  return world.CreateJoint(&def);
}

}  // namespace engine
