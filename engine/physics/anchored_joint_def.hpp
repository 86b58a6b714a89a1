#pragma once

#include <algorithm>

#include "engine/physics/b2_convert.hpp"

namespace engine {

// What every anchored joint's definition shares: both bodies, the anchors in each body's own
// frame and whether the two bodies still collide.
template <class Def>
Def anchoredJointDef(b2Body& a, b2Body& b, Vec2 onA, Vec2 onB, bool collide) {
  Def def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = a.GetLocalPoint(toB2(onA));
  def.localAnchorB = b.GetLocalPoint(toB2(onB));
  def.collideConnected = collide;
  return def;
}

// The distance and spring joints also share the rest length, measured from the anchors when it
// is configured automatically (the measured value is kept in distance).
inline b2DistanceJointDef distanceJointDef(b2Body& a, b2Body& b, Vec2 onA, Vec2 onB,
                                           float& distance, bool autoConfigure, bool collide) {
  if (autoConfigure) distance = Vec2::distance(onA, onB);
  auto def = anchoredJointDef<b2DistanceJointDef>(a, b, onA, onB, collide);
  def.length = std::max(distance, b2_linearSlop);
  return def;
}

}  // namespace engine
