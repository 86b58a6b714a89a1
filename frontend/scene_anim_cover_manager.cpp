#include "frontend/scene_anim_cover_manager.hpp"

#include "engine/object/scene_manager.hpp"

SceneAnimCoverManager* SceneAnimCoverManager::Instance() {
  static SceneAnimCoverManager loader;
  return &loader;
}

void SceneAnimCoverManager::loadScene(const std::string& name) {
  requested.push_back(name);
  engine::SceneManager::loadScene(name);
}
