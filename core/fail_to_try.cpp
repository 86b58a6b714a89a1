/*
 * Runs the countdown as a coroutine when enabled, then asks the GameController for a reset, which
 * it ignores if the attempt has already ended.
 */
#include "core/fail_to_try.hpp"

#include "core/game_controller.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/text.hpp"

SPLASH_COMPONENT(FailToTry).field("txt", &FailToTry::txt);

void FailToTry::onEnable() {
  startCoroutine(countdown());
}

engine::Routine FailToTry::countdown() {
  for (const char* digit : {"3", "2", "1"}) {
    if (txt) txt->text = digit;
    // The wait follows "1" too, so the reload comes 3 s after the start.
    co_await engine::seconds(kStep);
  }
  if (GameController* controller = engine::findObjectOfType<GameController>())
    controller->onReset();
  else
    engine::Log::error("fail", "no GameController in the scene: the level is not reloaded");
}
