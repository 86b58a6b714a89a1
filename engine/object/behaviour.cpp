/*
 * Ties a behaviour to the systems that run it: Lifecycle hears of changes to its enabled flag,
 * Routines and Timers run its delayed work, and the destructor withdraws it from Routines and
 * Lifecycle.
 */
#include "engine/object/behaviour.hpp"

#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/system/log.hpp"

namespace engine {

Behaviour::~Behaviour() {
  Routines::stopAll(*this);
  Lifecycle::forget(*this);
}

namespace {
std::uint64_t switches = 0;
}  // namespace

std::uint64_t Behaviour::enabledSwitches() {
  return switches;
}

void Behaviour::enabled(bool on) {
  // Setting the current value again neither raises the counter nor tells Lifecycle, so caches that
  // depend on the counter stay valid.
  if (enabled_ == on) return;
  enabled_ = on;
  ++switches;
  Lifecycle::enabledChanged(*this);
}

std::uint16_t Behaviour::hooksOn(const GameObject& object) {
  // Hook bits are ORed together: kUpdate (2) on one behaviour and kTriggerEnter (8) on another
  // give 10.
  std::uint16_t mask = 0;
  for (const auto& component : object.components())
    if (auto* b = componentCast<Behaviour>(component.get())) mask |= b->hooks();
  return mask;
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !isDestroying() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::startCoroutine(Routine routine) {
  if (!gameObject().activeInHierarchy() || isDestroying()) {
    Log::warning("engine", "routine not started: object '" + gameObject().path() +
                               "' is inactive or being destroyed");
    return {};
  }
  return Routines::start(*this, std::move(routine));
}

void Behaviour::stopCoroutine(RoutineHandle handle) {
  Routines::stop(handle);
}

void Behaviour::stopAllCoroutines() {
  Routines::stopAll(*this);
}

TimerHandle Behaviour::after(float delay, std::function<void()> action, TimeKind kind) {
  return Timers::after(this, delay, std::move(action), kind);
}

}  // namespace engine
