/*
 * Closes the offer and then passes the request to the GameController found in the scene. Without a
 * controller it logs a warning, and the dialog closes all the same.
 */
#include "frontend/dialog_hint_guide.hpp"

#include "core/game_controller.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(DialogHintGuide).base<Dialog>();
SPLASH_METHOD(DialogHintGuide, onHint);

void DialogHintGuide::onHint() {
  Close();
  GameController* controller = engine::findObjectOfType<GameController>();
  if (!controller) {
    engine::Log::warning("DialogHintGuide", "no level is being played; no hint to show");
    return;
  }
  controller->onHint();
}
