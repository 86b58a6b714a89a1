/*
 * Makes a Box2D distance joint that acts as a spring, or as a rigid rod when there is no
 * stiffness. The setters store their value and call rebuild, since create reads the settings only
 * while making the joint.
 */
#include "engine/physics/spring_joint2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "engine/physics/anchored_joint_def.hpp"

namespace engine {

// An explicit distance turns automatic configuration off.
void SpringJoint2D::distance(float value) {
  distance_ = value;
  autoConfigureDistance_ = false;
  rebuild();
}

void SpringJoint2D::autoConfigureDistance(bool on) {
  autoConfigureDistance_ = on;
  rebuild();
}

void SpringJoint2D::frequency(float hertz) {
  frequency_ = hertz;
  rebuild();
}

void SpringJoint2D::dampingRatio(float ratio) {
  dampingRatio_ = ratio;
  rebuild();
}

b2Joint* SpringJoint2D::create(b2World& world, b2Body& a, b2Body& b) {
  Vec2 onA, onB;
  worldAnchors(onA, onB);
  b2DistanceJointDef def =
      distanceJointDef(a, b, onA, onB, distance_, autoConfigureDistance_, enableCollision());
  def.minLength = 0;
  def.maxLength = FLT_MAX;
  if (frequency_ > 0)
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &a, &b);
  // Also reached with a positive frequency when neither body has mass, as b2LinearStiffness scales
  // stiffness by mass.
  if (!(def.stiffness > 0)) {
    // No spring to speak of: hold the distance rigidly.
    def.stiffness = def.damping = 0;
    def.minLength = def.maxLength = def.length;
  }
  return world.CreateJoint(&def);
}

}  // namespace engine
