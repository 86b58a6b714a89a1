/*
 * Plays three scale steps in a coroutine, then arms a timer that starts the next round, so loop_
 * and next_ take turns in keeping isShaking true.
 */
#include "frontend/button_shake.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/tween.hpp"

SPLASH_COMPONENT(ButtonShake).field("delay", &ButtonShake::delay);
SPLASH_METHOD(ButtonShake, shakeRewardBtn);

void ButtonShake::shakeRewardBtn() {
  // A second start would run two loops against each other.
  if (isShaking()) return;
  loop_ = startCoroutine(shakeOnce());
}

engine::Routine ButtonShake::shakeOnce() {
  struct Step {
    float scale;
    float seconds;
  };
  // The steps last 0.1 + 0.1 + 0.067 = 0.267 s, so with the 2 s pause a round comes about every
  // 2.27 s.
  for (Step step : {Step{0.8f, 0.1f}, Step{1.1f, 0.1f}, Step{1.0f, 0.067f}}) {
    engine::Tweens::scale(gameObject(), {step.scale, step.scale},
                          {.duration = step.seconds, .time = engine::TimeKind::Real});
    co_await engine::realSeconds(step.seconds);
  }
  next_ = after(
      2.0f,
      [this] {
        // Cleared first, so that isShaking cannot count this timer as pending and stop the next
        // round.
        next_ = {};
        shakeRewardBtn();
      },
      engine::TimeKind::Real);
}
