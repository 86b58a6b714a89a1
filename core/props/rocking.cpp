/*
 * Checks the settings in start, then leaves the work to the drop coroutine, which clones the rock
 * at this object's position in endless waves and ends once the rock to copy is gone.
 */
#include "core/props/rocking.hpp"

#include <string>

#include "engine/io/component_registry.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(Rocking)
    .field("rock", &Rocking::rock)
    .field("waveCount", &Rocking::waveCount)
    .field("interval", &Rocking::interval);

void Rocking::start() {
  if (!rock || waveCount < 1) {
    engine::Log::warning(
        "props", "Rocking on " + gameObject().path() +
                     (rock ? ": waveCount " + std::to_string(waveCount) + ", needs at least 1"
                           : std::string(": no rock to copy")) +
                     "; it drops nothing");
    return;
  }
  startCoroutine(drop());
}

engine::Routine Rocking::drop() {
  for (;;) {
    for (int i = 0; i < waveCount; ++i) {
      // Tested before each copy, since the rock may have been removed during a wait.
      if (!rock) co_return;
      engine::GameObject& copy = engine::cloneObject(*rock);
      copy.transform().position(transform().position());
      copy.transform().rotation(0);
      // Activated only after it is placed, so the copy does not come to life at the original's
      // position.
      copy.setActive(true);
      engine::destroy(copy, kRockLifetime);
      co_await engine::seconds(kRockGap);
    }
    // This wait adds to the gap after the last rock: with the defaults, rocks drop at 0, 0.3 and
    // 0.6 s and the next wave starts at 1.9 s.
    co_await engine::seconds(interval);
  }
}
