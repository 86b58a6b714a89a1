#pragma once

#include "engine/runtime/subsystem.hpp"

namespace engine {

// The frame loop. One call of step() is one frame:
//  1. time advances (game time by realDelta x time scale)
//  2. main-thread queue drains; subsystems' beginFrame (input)
//  3. a pending scene load runs; start() of new behaviours
//  4. fixed steps of 0.02 s of game time: fixedUpdate, then subsystems' fixedStep (physics)
//  5. update(); timers, routines and tweens; lateUpdate()
//  6. subsystems' endFrame (animation, particles, drawing)
//  7. objects destroyed during the frame are freed
class Runtime {
 public:
  static void addSubsystem(Subsystem& subsystem);
  static void removeSubsystem(Subsystem& subsystem);
  static void step(float realDelta = 1.0f / 60.0f);
  // Runs frames of 1/60 s until the given seconds of game time have passed (or frames ran out).
  static void runFor(float gameSeconds, long maxFrames = 1'000'000);
  static void applicationPause(bool paused);
  // Back to a clean process state: no scenes, timers, routines, tweens; time at 0; then the
  // state kept beside the engine (ResetHooks).
  static void reset();
};

}  // namespace engine
