#pragma once

#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Collider2D;

// The world-wide physics settings and queries.
class Physics2D {
 public:
  static Vec2 gravity();
  static void gravity(Vec2 value);
  // Whether point queries see trigger colliders (default true).
  static bool queriesHitTriggers();
  static void queriesHitTriggers(bool on);

  // The first collider at a world point, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point);
  // Every collider at a world point: nearest to the viewer (lowest z) first, and among equal
  // z the most recently created first. The same scene always gives the same order. The
  // pointers are valid for the current frame.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point);

  // Moves the simulation to match transforms changed by hand (queries do it themselves).
  static void syncTransforms();
};

}  // namespace engine
