#include "engine/object/scene.hpp"

#include <algorithm>

#include "engine/object/lifecycle.hpp"

namespace engine {

Scene::~Scene() {
  // Free in reverse so that later objects, which may point at earlier ones, go first.
  while (!roots_.empty())
    roots_.pop_back();
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> object) {
  GameObject& o = *object;
  o.parent_ = nullptr;
  o.transform_.reparented();  // leaving a parent moves it in the world
  roots_.push_back(std::move(object));
  o.setScene(this);
  o.refreshActiveInHierarchy();
  Lifecycle::activityChanged(o);
  return o;
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  HierarchyRevision::bump();
  return owned;
}

GameObject* Scene::findRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name && !r->isDestroying()) return r.get();
  return nullptr;
}

void Scene::finishLoading() {
  loading_ = false;
  std::vector<Ref<GameObject>> roots;
  for (auto& r : roots_)
    roots.emplace_back(r.get());
  for (auto& r : roots) {
    if (!r) continue;
    r->refreshActiveInHierarchy();
    Lifecycle::activityChanged(*r);
  }
}

}  // namespace engine
