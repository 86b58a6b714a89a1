/*
 * Creates the object that outlives scene changes and sets the background music when a scene's
 * controller awakes.
 */
#include "frontend/base_controller.hpp"

#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(BaseController)
    .field("DontDestroy", &BaseController::DontDestroy)
    .field("enableSound", &BaseController::enableSound);

void BaseController::awake() {
  // The static reference is shared by all controllers, so once it is set later ones skip this; a
  // failed instantiation leaves it unset.
  if (!dontDestroyInstance && DontDestroy) {
    if (engine::GameObject* made = DontDestroy.instantiate()) {
      engine::SceneManager::dontDestroyOnLoad(*made);
      dontDestroyInstance = made;
    }
  }
  if (enableSound) {
    if (PrefManager::isBgMusiceEnable())
      SoundManager::Instance()->playBg();
    else
      SoundManager::Instance()->stopBg();
  }
}
