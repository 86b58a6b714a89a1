/*
 * Gives each level its own rule built on the figure being at rest, mostly with a height limit.
 * These replace the general rule outright, so clickableCount, rigid and checkManInScreen have no
 * effect here.
 */
#include "core/fail_detector_heights.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(FailDetector_fall_3).base<FailDetector>();
SPLASH_COMPONENT(FailDetector_fall_4).base<FailDetector>();
SPLASH_COMPONENT(FailDetector_fall_6).base<FailDetector>();
SPLASH_COMPONENT(FailDetector_fall_10).base<FailDetector>();
SPLASH_COMPONENT(FailDetector_seesaw_7).base<FailDetector>();
SPLASH_COMPONENT(FailDetector_sliderA8)
    .base<FailDetector>()
    .field("ball", &FailDetector_sliderA8::ball);

bool FailDetector_fall_3::isFail() {
  // With the limit at -6.5, a link resting at -7 fails and one at -6 does not.
  return linkRestsBelow(kLinkY);
}

bool FailDetector_fall_4::isFail() {
  return figureRests();
}

bool FailDetector_fall_6::isFail() {
  return linkRestsBelow(kLinkY);
}

bool FailDetector_fall_10::isFail() {
  return linkRestsBelow(kLinkY);
}

bool FailDetector_seesaw_7::isFail() {
  return linkRestsBelow(kLinkY);
}

bool FailDetector_sliderA8::isFail() {
  return ball && ball->transform().position().y <= kBallY && figureRests();
}
