#pragma once

namespace engine {

// Game time (scaled, stops at time scale 0) and real time (unscaled), as of the current frame.
// The clocks count in double: in float a clock of some minutes has lost the precision that
// tells whether a wait of whole frames has ended, so the same level would play differently
// after a long session than after a fresh start.
class Time {
 public:
  static double time() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static double unscaledTime() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static double fixedTime() { return fixedTime_; }
  static long frameCount() { return frameCount_; }

  static constexpr float kFixedDeltaTime = 0.02f;

  // Frame loop only.
  static void beginFrame(float realDelta);
  static void advanceFixed() { fixedTime_ += kFixedDeltaTime; }
  static void reset();

 private:
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline double fixedTime_ = 0;
  static inline long frameCount_ = 0;
};

enum class TimeKind { Game, Real };

}  // namespace engine
