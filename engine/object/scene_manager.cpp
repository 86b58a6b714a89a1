/*
 * Replaces the active scene as a whole and keeps a second scene whose objects outlive the swap.
 * Load requests queue in one shared state until processPending() passes the newest name to
 * loadSceneNow(). That builds the next scene before it unloads the active one, so a failed build
 * leaves the active scene in place. Creating or swapping a scene bumps HierarchyRevision, which
 * makes cached scene walks run again.
 */
#include "engine/object/scene_manager.hpp"

#include <optional>

#include "engine/object/lifecycle.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

struct PendingLoad {
  std::string name;
  std::function<void(bool)> loaded;
};

struct State {
  SceneBuilder builder;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> kept;
  std::vector<PendingLoad> pending;
  Multicast<void(Scene&)> sceneLoaded;
  std::uint64_t loads = 0;
};

State& state() {
  static State s;
  return s;
}

// Runs the hooks of the outgoing scene's objects and frees them.
void unload(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene->roots())
    roots.emplace_back(r.get());
  for (auto& r : roots)
    if (r) Destroyer::request(*r);
  // Must run while the scene still exists, because flush() takes each root out through its scene.
  // It empties the whole queue, so destructions already requested in the kept scene happen here
  // too.
  Destroyer::flush();
}

}  // namespace

void SceneManager::setBuilder(SceneBuilder builder) {
  state().builder = std::move(builder);
}

void SceneManager::loadScene(const std::string& name) {
  state().pending.push_back({name, {}});
}

void SceneManager::loadSceneAsync(const std::string& name, std::function<void(bool)> loaded) {
  state().pending.push_back({name, std::move(loaded)});
}

bool SceneManager::loadSceneNow(const std::string& name) {
  auto& s = state();
  if (!s.builder) {
    Log::error("engine", "cannot load scene '" + name + "': no scene builder installed");
    return false;
  }
  auto next = std::make_unique<Scene>(name);
  next->beginLoading();
  if (!s.builder(name, *next)) {
    Log::error("engine", "scene '" + name + "' could not be loaded; the current scene stays");
    return false;
  }
  // The move leaves s.active null, so while the outgoing hooks run loadedScenes() lists at most
  // the kept scene.
  unload(std::move(s.active));
  s.active = std::move(next);
  ++s.loads;
  HierarchyRevision::bump();
  // Comes after the swap so that awake and onEnable hooks already find the new scene through
  // activeScene().
  s.active->finishLoading();
  s.sceneLoaded(*s.active);
  return true;
}

Scene& SceneManager::activeScene() {
  auto& s = state();
  if (!s.active) {
    s.active = std::make_unique<Scene>("Untitled");
    HierarchyRevision::bump();
  }
  return *s.active;
}

Scene& SceneManager::keptScene() {
  auto& s = state();
  if (!s.kept) {
    s.kept = std::make_unique<Scene>("DontDestroyOnLoad");
    HierarchyRevision::bump();
  }
  return *s.kept;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  auto& s = state();
  std::vector<Scene*> out;
  if (s.active) out.push_back(s.active.get());
  if (s.kept) out.push_back(s.kept.get());
  return out;
}

std::uint64_t SceneManager::loadCount() {
  return state().loads;
}

bool SceneManager::isLoadPending() {
  return !state().pending.empty();
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.root();
  Scene* from = root.scene();
  Scene& kept = keptScene();
  if (from == &kept) return;
  if (!from) {
    Log::warning("engine", "dontDestroyOnLoad: '" + root.path() + "' is not in a scene");
    return;
  }
  auto owned = from->release(root);
  if (owned) kept.adopt(std::move(owned));
}

Multicast<void(Scene&)>& SceneManager::sceneLoaded() {
  return state().sceneLoaded;
}

void SceneManager::processPending() {
  auto& s = state();
  if (s.pending.empty()) return;
  // Only the last request of a frame matters; earlier ones still hear how it went.
  auto requests = std::move(s.pending);
  // The queue is emptied before loading, so a load requested by a hook or call-back waits for the
  // next call.
  s.pending.clear();
  bool ok = loadSceneNow(requests.back().name);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (!requests[i].loaded) continue;
    // Matched by name, not position: for requests A, B, A a successful load tells both A's true
    // and B false.
    bool mine = requests[i].name == requests.back().name;
    requests[i].loaded(ok && mine);
  }
}

void SceneManager::reset() {
  auto& s = state();
  s.pending.clear();
  s.active.reset();
  s.kept.reset();
  s.sceneLoaded.clear();
  HierarchyRevision::bump();
}

}  // namespace engine
