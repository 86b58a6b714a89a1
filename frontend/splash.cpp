#include "frontend/splash.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "services/firebase_remote_config_controller.hpp"

SPLASH_COMPONENT(Splash);

void Splash::start() {
  // The remote configuration starts with the game, so its fetch has the whole run to arrive.
  FirebaseRemoteConfigController::instance();
  after(kLogoSeconds, [] { engine::SceneManager::loadScene(kNextScene); });
}
