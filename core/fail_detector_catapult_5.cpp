/*
 * Replaces the polled rule with a latch: removing the trigger object starts judgeBalloon, which
 * may set failed, and isFail merely reports it to the base class's polling.
 */
#include "core/fail_detector_catapult_5.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(FailDetector_catapult_5)
    .base<FailDetector>()
    .field("trigger", &FailDetector_catapult_5::trigger)
    .field("balloon", &FailDetector_catapult_5::balloon)
    .field("minY", &FailDetector_catapult_5::minY)
    .field("failed", &FailDetector_catapult_5::failed);

bool FailDetector_catapult_5::isFail() {
  return failed;
}

void FailDetector_catapult_5::onItemClick(engine::GameObject* obj) {
  // The base call keeps clickableCount right, although this rule does not read it.
  FailDetector::onItemClick(obj);
  if (obj && trigger && obj == trigger.get()) startCoroutine(judgeBalloon());
}

engine::Routine FailDetector_catapult_5::judgeBalloon() {
  co_await engine::seconds(kJudgeDelay);
  // A popped balloon is destroyed, and its reference reads empty.
  if (balloon && balloon->transform().position().y < minY) failed = true;
}
