/*
 * Plays an animator controller's states on a game object. One subsystem calls Animator::advanceAll
 * at the end of the frame, which gives each active animator its time step; advance then takes
 * pending triggers, moves the clip time on, fires the events it passes and applies the pose.
 * Triggers, play, next and re-enabling all change state through enter. Event handlers may call
 * back into the animator, so advance checks the state again after firing a non-looping clip's
 * events.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/live_objects.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"
#include "engine/system/log.hpp"
#include "engine/system/scratch.hpp"
#include "engine/time/time.hpp"

namespace engine {

SPLASH_COMPONENT(Animator)
    .field("controller", &Animator::controller)
    .field("updateMode", &Animator::updateMode)
    .field("speed", &Animator::speed);

namespace {

// A state change can lead through several short states in one frame; past this many the
// controller loops on itself (a state whose next leads back to it with empty clips).
constexpr int kMaxStatesPerFrame = 16;

class AnimationSubsystem : public Subsystem {
 public:
  // After the behaviours' late update, before particles and drawing.
  int order() const override { return 100; }
  void endFrame() override { Animator::advanceAll(); }
};

}  // namespace

void Animator::onAttached() {
  // One subsystem serves all animators; the flag keeps a second animator from registering it
  // again, which would advance everything twice a frame.
  static AnimationSubsystem subsystem;
  static bool added = false;
  if (!added) Runtime::addSubsystem(subsystem);
  added = true;
}

void Animator::onEnable() {
  // Like a fresh start: an animator that comes back on begins at its default state.
  triggers_.clear();
  // Stays false when there is no controller yet, so that advance enters the default state once one
  // has been assigned.
  entered_ = false;
  if (controller) enter(controller->defaultState, 0);
}

void Animator::enter(const std::string& state, float time) {
  state_ = state;
  time_ = time;
  entered_ = true;
  if (!controller) return;
  // Shows the new pose at once. No events fire here; those at the start time are left to advance,
  // whose range includes its start.
  if (const AnimatorState* s = controller->state(state); s && s->clip)
    s->clip->apply(gameObject(), std::min(time_, s->clip->length));
}

void Animator::setTrigger(std::string_view trigger) {
  if (controller && !controller->hasTrigger(trigger)) {
    Log::warning("anim", gameObject().path() + ": the animator has no trigger \"" +
                             std::string(trigger) + "\"");
    return;
  }
  triggers_.insert(std::string(trigger));
}

void Animator::resetTrigger(std::string_view trigger) {
  if (auto it = triggers_.find(trigger); it != triggers_.end()) triggers_.erase(it);
}

void Animator::play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = controller ? controller->state(state) : nullptr;
  if (!s) {
    Log::warning(
        "anim", gameObject().path() + ": the animator has no state \"" + std::string(state) + "\"");
    return;
  }
  // Turns the fraction into seconds: 0.25 of a 2 second clip starts at 0.5.
  enter(s->name, s->clip ? s->clip->length * std::max(0.0f, normalizedTime) : 0);
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  info.name = state_;
  const AnimatorState* s = controller ? controller->state(state_) : nullptr;
  if (s && s->clip) {
    info.length = s->clip->length;
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1.0f;
  }
  return info;
}

AnimationClipPtr Animator::clip(std::string_view name) const {
  return controller ? controller->clip(name) : nullptr;
}

float Animator::clipLength(std::string_view name) const {
  auto c = clip(name);
  return c ? c->length : 0.0f;
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd) {
  for (const AnimationEvent& e : clip.events) {
    // The range is half open so that an event on a frame boundary fires once: with steps 0.1 to
    // 0.2 and 0.2 to 0.3, an event at 0.2 belongs to the second. inclusiveEnd adds the end itself
    // for a clip that finishes.
    bool inside = e.time >= from && (e.time < to || (inclusiveEnd && e.time <= to));
    if (!inside) continue;
    if (!NamedMethods::send(gameObject(), e.function, e.argument, true))
      Log::warning(
          "anim", gameObject().path() + ": animation event \"" + e.function + "\" has no receiver");
    if (!isActiveAndEnabled()) return;  // the event switched us off
  }
}

void Animator::advance(float dt) {
  if (!controller) return;
  if (!entered_) enter(controller->defaultState, 0);
  // Triggers first: a trigger set this frame starts its state in this frame.
  for (int guard = 0; guard < kMaxStatesPerFrame; ++guard) {
    const AnimatorTransition* taken = nullptr;
    for (const std::string& t : triggers_)
      if ((taken = controller->transition(state_, t))) break;
    if (!taken) break;
    triggers_.erase(taken->trigger);
    enter(taken->to, 0);
  }
  float left = std::max(0.0f, dt) * speed;
  for (int guard = 0; guard < kMaxStatesPerFrame; ++guard) {
    const AnimatorState* s = controller->state(state_);
    if (!s) return;
    const AnimationClip* c = s->clip.get();
    float length = c ? c->length : 0.0f;
    float from = time_;
    float to = time_ + left * s->speed;
    if (c && c->loop && length > 0) {
      // Plays out each completed pass: with length 1, from 0.9 and to 2.3, events fire over 0.9 to
      // 1, 0 to 1 and 0 to 0.3, and time_ ends at 0.3. The length > 0 test above keeps this loop
      // finite.
      while (to >= length) {
        fireEvents(*c, from, length, false);
        to -= length;
        from = 0;
      }
      fireEvents(*c, from, to, false);
      time_ = to;
      c->apply(gameObject(), time_);
      return;
    }
    bool ends = to >= length;
    if (c) fireEvents(*c, from, std::min(to, length), ends);
    if (!isActiveAndEnabled() || state_ != s->name) return;  // an event changed things
    if (!ends || s->next.empty()) {
      time_ = std::min(to, std::max(length, 0.0f));
      if (c) c->apply(gameObject(), time_);
      // The pose stays at the clip's end while time_ runs on, so the reported normalizedTime grows
      // beyond 1.
      if (ends && s->next.empty()) time_ = std::max(to, length);
      return;
    }
    // The clip has played: carry the rest of the frame into the next state.
    if (c) c->apply(gameObject(), length);
    // Frame time this state used, before its own speed: length 0.5, from 0.4, speed 2 and left 0.1
    // give spent 0.05, and the other 0.05 goes to the next state.
    float spent = s->speed > 0 ? (length - from) / s->speed : left;
    left = std::max(0.0f, left - spent);
    enter(s->next, 0);
  }
}

void Animator::advanceAll() {
  static LiveObjectsOfType<Animator> animators;
  // A copy: animation events may change the scenes while the animators advance.
  static std::vector<Animator*> kept;
  Scratch<Animator*> list(kept);
  list.items.assign(animators.get().begin(), animators.get().end());
  for (Animator* a : list.items) {
    if (!a->enabled() || !a->isActiveAndEnabled()) continue;
    a->advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                 : Time::deltaTime());
  }
}

}  // namespace engine
