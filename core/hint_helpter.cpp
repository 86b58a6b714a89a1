#include "core/hint_helpter.hpp"

#include "core/level_manager.hpp"
#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(HintHelpter);

void HintHelpter::onHint() {
  reloadFromHintClick = true;
  LevelManager::playGame();
}

bool HintHelpter::check(engine::GameObject*) {
  return false;
}
