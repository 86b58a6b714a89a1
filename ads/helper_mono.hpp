#pragma once

#include <functional>

#include "ads/singleton_mono.hpp"
#include "engine/time/routine.hpp"

// The host on which static code runs its delayed actions and timed routines.
class HelperMono : public SingletonMono<HelperMono> {};

// Delayed actions and timed routines for code that has no behaviour of its own.
class Coroutines {
 public:
  Coroutines() = delete;

  static void CheckHelperMono();
  static void ActionDelayed(std::function<void()> action, float delay);
  static void ActionDelayed(std::function<void()> action);
  static engine::RoutineHandle StartCoroutine(engine::Routine routine);
  static engine::GameObject* Helper();
  static engine::Routine Waiting(std::function<void()> action, float delay);
};
