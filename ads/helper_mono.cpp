#include "ads/helper_mono.hpp"

void Coroutines::CheckHelperMono() {
  if (HelperMono::instance()) return;
  // Only in the frame the previous host went; reading instance makes one otherwise.
  engine::createObject("MonoHelper").addComponent<HelperMono>();
}

void Coroutines::ActionDelayed(std::function<void()> action, float delay) {
  StartCoroutine(Waiting(std::move(action), delay));
}

void Coroutines::ActionDelayed(std::function<void()> action) {
  ActionDelayed(std::move(action), 0);
}

engine::RoutineHandle Coroutines::StartCoroutine(engine::Routine routine) {
  CheckHelperMono();
  HelperMono* host = HelperMono::instance();
  return host ? host->startCoroutine(std::move(routine)) : engine::RoutineHandle();
}

engine::GameObject* Coroutines::Helper() {
  CheckHelperMono();
  HelperMono* host = HelperMono::instance();
  return host ? &host->gameObject() : nullptr;
}

engine::Routine Coroutines::Waiting(std::function<void()> action, float delay) {
  if (delay != 0)
    co_await engine::seconds(delay);
  else
    co_await engine::nextFrame();
  if (action) action();  // an empty action would throw inside the routine
}
