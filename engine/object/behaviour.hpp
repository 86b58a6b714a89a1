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
  // Counts every switch of any behaviour's enabled flag, for caches that depend on them.
  static std::uint64_t enabledSwitches();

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

  // The hooks a class defines itself; the engine calls only those every frame and tells only
  // objects with a listener about touches and particle hits. Creation through
  // GameObject::addComponent<T> or a scene file notes them; a behaviour made any other way counts
  // as defining all of them.
  enum Hook : std::uint16_t {
    kFixedUpdate = 1 << 0,
    kUpdate = 1 << 1,
    kLateUpdate = 1 << 2,
    kTriggerEnter = 1 << 3,
    kTriggerStay = 1 << 4,
    kTriggerExit = 1 << 5,
    kCollisionEnter = 1 << 6,
    kCollisionExit = 1 << 7,
    kParticleCollision = 1 << 8,
    kAllHooks = 0x1ff,
  };
  template <class T>
  static void noteOwnHooks(T& behaviour) {
    behaviour.hooks_ = ownHooks<T>();
  }
  std::uint16_t hooks() const { return hooks_; }
  // The hooks any behaviour on the object defines.
  static std::uint16_t hooksOn(const GameObject& object);

 private:
  friend class Lifecycle;
  template <class T>
  static constexpr std::uint16_t ownHooks() {
    using Plain = void();
    using Touch = void(Collider2D&);
    using Hit = void(const Collision2D&);
    using Particles = void(GameObject&);
    std::uint16_t mask = 0;
    // A hook the class hides from us (not public) counts as its own.
#define SPLASH_OWN_HOOK(member, bit, Type)                                               \
  if constexpr (requires { &T::member; }) {                                              \
    if constexpr (!std::is_same_v<decltype(&T::member), Type Behaviour::*>) mask |= bit; \
  } else {                                                                               \
    mask |= bit;                                                                         \
  }
    SPLASH_OWN_HOOK(fixedUpdate, kFixedUpdate, Plain)
    SPLASH_OWN_HOOK(update, kUpdate, Plain)
    SPLASH_OWN_HOOK(lateUpdate, kLateUpdate, Plain)
    SPLASH_OWN_HOOK(onTriggerEnter2D, kTriggerEnter, Touch)
    SPLASH_OWN_HOOK(onTriggerStay2D, kTriggerStay, Touch)
    SPLASH_OWN_HOOK(onTriggerExit2D, kTriggerExit, Touch)
    SPLASH_OWN_HOOK(onCollisionEnter2D, kCollisionEnter, Hit)
    SPLASH_OWN_HOOK(onCollisionExit2D, kCollisionExit, Hit)
    SPLASH_OWN_HOOK(onParticleCollision, kParticleCollision, Particles)
#undef SPLASH_OWN_HOOK
    return mask;
  }

  std::uint16_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  // Places in the lifecycle's lists (live, waiting for start, and one per per-frame hook).
  std::array<std::size_t, 5> slots_ = {npos, npos, npos, npos, npos};
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

}  // namespace engine
