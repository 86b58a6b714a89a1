#include "frontend/splash.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"

SPLASH_COMPONENT(Splash);

void Splash::start() {
  after(kLogoSeconds, [] { engine::SceneManager::loadScene(kNextScene); });
}
