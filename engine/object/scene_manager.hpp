#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/delegate.hpp"
#include "engine/object/scene.hpp"

namespace engine {

// Builds the objects of a named scene into an empty Scene without running any hook; answers
// false (after logging why) when the scene does not exist or cannot be read.
using SceneBuilder = std::function<bool(const std::string& name, Scene& into)>;

// The loaded scenes: the active one and the scene of objects kept across loads.
class SceneManager {
 public:
  static void setBuilder(SceneBuilder builder);

  // Loads at the start of the next frame, replacing the active scene.
  static void loadScene(const std::string& name);
  // Same, with a notification once the scene is in (ok false when it failed to load).
  static void loadSceneAsync(const std::string& name, std::function<void(bool ok)> loaded);
  // Loads now; answers false and keeps the current scene when the scene cannot be built.
  static bool loadSceneNow(const std::string& name);

  static Scene& activeScene();
  static Scene& keptScene();
  // Scenes in search order: active first, then the kept one.
  static std::vector<Scene*> loadedScenes();
  static bool isLoadPending();
  // Scenes loaded so far in this process (never goes back, not even at reset).
  static std::uint64_t loadCount();

  // Moves a root object (or the root of the given object) into the kept scene.
  static void dontDestroyOnLoad(GameObject& object);

  // Called after every successful load with the new active scene.
  static Multicast<void(Scene&)>& sceneLoaded();

  // Runs a pending load; called by the frame loop.
  static void processPending();
  // Drops every scene and pending request (tests, shutdown).
  static void reset();
};

template <class T>
T* findObjectOfType(bool includeInactive = false);

namespace detail {
template <class T>
void collectOfType(GameObject& o, std::vector<T*>& out, bool includeInactive) {
  if (o.isDestroying()) return;
  if (!includeInactive && !o.activeInHierarchy()) return;
  for (auto* t : o.getComponents<T>())
    out.push_back(t);
  for (auto& c : o.children())
    collectOfType(*c, out, includeInactive);
}
}  // namespace detail

// Every component of type T in the loaded scenes, in scene then tree order.
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : SceneManager::loadedScenes())
    for (auto& root : s->roots())
      detail::collectOfType(*root, out, includeInactive);
  return out;
}

template <class T>
T* findObjectOfType(bool includeInactive) {
  for (Scene* s : SceneManager::loadedScenes())
    for (auto& root : s->roots()) {
      std::vector<T*> found;
      detail::collectOfType(*root, found, includeInactive);
      if (!found.empty()) return found.front();
    }
  return nullptr;
}

}  // namespace engine
