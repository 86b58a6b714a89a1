#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>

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

  // The per-frame hooks a class defines itself; the frame loop calls only those. Creation
  // through GameObject::addComponent<T> or a scene file notes them; a behaviour made any other
  // way is assumed to define all of them.
  enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
  template <class T>
  static void noteOwnHooks(T& behaviour) {
    behaviour.hooks_ =
        ownHook<T, kFixedUpdate>() | ownHook<T, kUpdate>() | ownHook<T, kLateUpdate>();
  }

 private:
  friend class Lifecycle;
  template <class T, Hook H>
  static constexpr std::uint8_t ownHook() {
    // A hook the class hides from us (not public) counts as its own.
    if constexpr (H == kFixedUpdate) {
      if constexpr (requires { &T::fixedUpdate; })
        return std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()> ? 0 : H;
      else
        return H;
    } else if constexpr (H == kUpdate) {
      if constexpr (requires { &T::update; })
        return std::is_same_v<decltype(&T::update), void (Behaviour::*)()> ? 0 : H;
      else
        return H;
    } else {
      if constexpr (requires { &T::lateUpdate; })
        return std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()> ? 0 : H;
      else
        return H;
    }
  }

  std::uint8_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  // Places in the lifecycle's lists (live, waiting for start, and one per per-frame hook).
  std::array<std::size_t, 5> slots_ = {npos, npos, npos, npos, npos};
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

}  // namespace engine
