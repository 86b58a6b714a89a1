#pragma once

namespace engine {

// Game time (scaled, stops at time scale 0) and real time (unscaled), as of the current frame.
class Time {
 public:
  static float time() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static float unscaledTime() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float realtimeSinceStartup() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float fixedTime() { return fixedTime_; }
  static long frameCount() { return frameCount_; }

  static constexpr float kFixedDeltaTime = 0.02f;

  // Frame loop only.
  static void beginFrame(float realDelta);
  static void advanceFixed() { fixedTime_ += kFixedDeltaTime; }
  static void reset();

 private:
  static inline float time_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float fixedTime_ = 0;
  static inline long frameCount_ = 0;
};

enum class TimeKind { Game, Real };

}  // namespace engine
