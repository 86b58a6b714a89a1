#pragma once

#include <box2d/box2d.h>

#include "engine/math/vec.hpp"

namespace engine {

inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 toVec(b2Vec2 v) {
  return {v.x, v.y};
}

}  // namespace engine
