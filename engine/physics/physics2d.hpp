#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point = {};
  Vec2 normal = {};
  float fraction = 0;  // along the segment, 0 at its start
};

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

  // The nearest collider the segment from -> to crosses (triggers as queriesHitTriggers says).
  static std::optional<RaycastHit2D> Linecast(Vec2 from, Vec2 to);

  // Moves the simulation to match transforms changed by hand (queries do it themselves).
  static void syncTransforms();
};

}  // namespace engine
