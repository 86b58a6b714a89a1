#pragma once

#include <algorithm>

#include "engine/physics/b2_convert.hpp"

namespace engine {

// What the distance and spring joints share: both anchors, and the rest length, measured from
// the anchors when it is configured automatically (the measured value is kept in distance).
inline b2DistanceJointDef distanceJointDef(b2Body& a, b2Body& b, Vec2 onA, Vec2 onB,
                                           float& distance, bool autoConfigure, bool collide) {
  if (autoConfigure) distance = Vec2::distance(onA, onB);
  b2DistanceJointDef def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = a.GetLocalPoint(toB2(onA));
  def.localAnchorB = b.GetLocalPoint(toB2(onB));
  def.collideConnected = collide;
  def.length = std::max(distance, b2_linearSlop);
  return def;
}

}  // namespace engine
