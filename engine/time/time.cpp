/*
 * Advances the frame count and both clocks by one frame; at time scale 0 only the unscaled clock
 * moves.
 */
#include "engine/time/time.hpp"

namespace engine {

void Time::beginFrame(float realDelta) {
  ++frameCount_;
  unscaledDeltaTime_ = realDelta;
  unscaledTime_ += realDelta;
  deltaTime_ = realDelta * timeScale_;
  time_ += deltaTime_;
}

void Time::reset() {
  time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = fixedTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}

}  // namespace engine
