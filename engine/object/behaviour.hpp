#pragma once

#include <functional>

#include "engine/object/component.hpp"
#include "engine/object/physics_events.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/timers.hpp"

namespace engine {

class GameObject;

// A component with an enabled switch and the hooks the engine calls at fixed moments:
// awake when created (on an active object), onEnable/onDisable when it starts or stops taking
// part, start before its first update, update/lateUpdate every frame, fixedUpdate every physics
// step, onDestroy at the end of the frame it was destroyed in.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void enabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}

  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void onJointBreak2D(Joint2D& /*joint*/, float /*reactionForce*/) {}
  virtual void onParticleCollision(GameObject& /*particleSystemObject*/) {}

  // Timed routines run while the object is active and end when the behaviour is destroyed or
  // its object deactivated. The routine runs at once up to its first wait.
  RoutineHandle startCoroutine(Routine routine);
  void stopCoroutine(RoutineHandle handle);
  void stopAllCoroutines();

  // One-shot action after a delay, dropped if this behaviour is destroyed first.
  TimerHandle after(float delay, std::function<void()> action, TimeKind kind = TimeKind::Game);

 private:
  friend class Lifecycle;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  std::size_t slot_ = 0;  // place in the lifecycle's list
};

}  // namespace engine
