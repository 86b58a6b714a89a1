#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"

namespace engine {

// The root objects of one loaded scene. The scene owns them.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Adopts an object as a root; answers it.
  GameObject& adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> release(GameObject& root);

  GameObject* findRoot(std::string_view name) const;

  // While loading, adopted roots stay inert; finishLoading() activates them all in order.
  bool loading() const { return loading_; }
  void beginLoading() { loading_ = true; }
  void finishLoading();

 private:
  bool loading_ = false;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
