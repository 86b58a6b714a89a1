/*
 * Hands its own object to the scene manager as it awakes.
 */
#include "frontend/dont_destroy.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"

SPLASH_COMPONENT(DontDestroy);

void DontDestroy::awake() {
  engine::SceneManager::dontDestroyOnLoad(gameObject());
}
