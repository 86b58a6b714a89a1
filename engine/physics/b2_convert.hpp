/*
 * Converts vectors both ways between the engine and Box2D, and body types one way, towards Box2D.
 */
#pragma once

#include <box2d/box2d.h>

#include "engine/math/vec.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {

inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 toVec(b2Vec2 v) {
  return {v.x, v.y};
}

inline b2BodyType toB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  // Dynamic breaks out of the switch to land here, as would a value outside the enum.
  return b2_dynamicBody;
}

}  // namespace engine
