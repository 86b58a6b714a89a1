/*
 * Welds two bodies with a Box2D weld joint; new spring settings take effect through a rebuild.
 */
#include "engine/physics/fixed_joint2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/anchored_joint_def.hpp"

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
  auto def = anchoredJointDef<b2WeldJointDef>(a, b, onA, onB, enableCollision());
  // The angle between the bodies at this moment is the one held.
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  // Stiffness left at 0 means a rigid angle.
  if (frequency_ > 0)
    b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &a, &b);
  return world.CreateJoint(&def);
}

}  // namespace engine
