#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/component.hpp"
#include "engine/object/component_cast.hpp"
#include "engine/object/object.hpp"
#include "engine/object/transform.hpp"

namespace engine {

class Scene;

// A node of a scene: name, tag, active flag, pose, components and children. Created through
// createObject() or a scene/template file; owned by its parent or its scene.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // Reparents (nullptr: a root of the current scene). The world pose is kept unless told not to.
  void setParent(GameObject* newParent, bool keepWorldPose = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Finds a descendant by a "/"-separated path of names, inactive ones included.
  GameObject* findChild(std::string_view path) const;
  bool isChildOf(const GameObject& ancestor) const;
  // Takes ownership of a detached tree as the last child (its local pose is kept).
  GameObject& addChild(std::unique_ptr<GameObject> child);
  GameObject& root();
  Scene* scene() const { return scene_; }
  // Path of names from the root, for log lines.
  std::string path() const;

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  const std::string& tag() const { return tag_; }
  void tag(std::string value) { tag_ = std::move(value); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Components.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) Behaviour::noteOwnHooks(*raw);
    attach(std::move(c));
    return raw;
  }
  Component* attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Finds an active object by name in the loaded scenes.
  static GameObject* find(std::string_view name);

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class Destroyer;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>())
      out.push_back(t);
    for (auto& ch : children_)
      ch->collectInChildren(out, includeInactive);
  }
  void setScene(Scene* scene);
  void refreshActiveInHierarchy();
  std::unique_ptr<GameObject> detachChild(GameObject& child);

  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  // An object takes part (hooks, updates, physics) only when it and its parents are active and
  // it belongs to a scene that has finished loading; a tree built detached stays inert.
  bool activeInHierarchy_ = false;
};

template <class T>
T* Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}

// Makes a new object at the root of the active scene, or under parent.
GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);

// Requests destruction at the end of the frame (children go with their object).
void destroy(GameObject& object);
void destroy(Component& component);
// Destroys after a delay of game time.
void destroy(GameObject& object, float delay);

}  // namespace engine
