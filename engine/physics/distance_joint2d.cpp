/*
 * create() turns the stored settings into a Box2D distance joint; the setters store a value and
 * ask for a rebuild.
 */
#include "engine/physics/distance_joint2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/anchored_joint_def.hpp"

namespace engine {

void DistanceJoint2D::distance(float value) {
  distance_ = value;
  // Left on, create() would overwrite the given value with the measured one.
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
  b2DistanceJointDef def =
      distanceJointDef(a, b, onA, onB, distance_, autoConfigureDistance_, enableCollision());
  def.maxLength = def.length;
  // With length 2 the bounds are 2 to 2, or 0 to 2 for a rope.
  def.minLength = maxDistanceOnly_ ? 0 : def.length;
  return world.CreateJoint(&def);
}

}  // namespace engine
