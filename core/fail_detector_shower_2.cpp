/*
 * Judges the two boxes instead of the figure, in a fixed order: remaining taps, missing boxes,
 * view, speed, then height. Leaving the view therefore fails at any speed.
 */
#include "core/fail_detector_shower_2.hpp"

#include <cmath>

#include "engine/io/component_registry.hpp"
#include "engine/physics/rigidbody2d.hpp"

SPLASH_COMPONENT(FailDetector_shower_2)
    .base<FailDetector>()
    .field("trigger", &FailDetector_shower_2::trigger)
    .field("box1", &FailDetector_shower_2::box1)
    .field("box2", &FailDetector_shower_2::box2);

bool FailDetector_shower_2::isFail() {
  if (clickableCount > 0) return false;
  // A box that is gone altogether tells nothing about the level.
  if (!box1 || !box2) return false;
  engine::Vec3 p1 = box1->gameObject().transform().position();
  engine::Vec3 p2 = box2->gameObject().transform().position();
  if (!isInScreen(p1) || !isInScreen(p2)) return true;
  if (!trigger) return false;
  // Only vertical speed counts, so a box sliding sideways is already settled.
  if (std::fabs(box1->velocity().y) > kSettledSpeed ||
      std::fabs(box2->velocity().y) > kSettledSpeed)
    return false;
  float top = trigger->transform().position().y;
  // With the trigger at 1, boxes at -1.5 and -2 fail; raising one to -0.5 leaves it 1.5 below, and
  // the level goes on.
  return top - p1.y > kDropBelowTrigger && top - p2.y > kDropBelowTrigger;
}
