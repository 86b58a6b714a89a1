#pragma once

namespace engine {

// An engine module with its own place in the frame (physics, input, drawing, audio).
// Modules register themselves with the Runtime on first use.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  // Start of the frame, before scene loads and behaviour updates (input snapshot).
  virtual void beginFrame() {}
  // One fixed step of game time (physics); after the behaviours' fixedUpdate.
  virtual void fixedStep(float /*dt*/) {}
  // After update, timers, routines, tweens and lateUpdate (animation, particles, drawing).
  virtual void endFrame() {}
  // Drop everything (tests, shutdown).
  virtual void reset() {}
};

}  // namespace engine
