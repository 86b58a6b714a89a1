/*
 * Keeps the object tree: ownership, parent and scene links, the cached activeInHierarchy_ flag,
 * and lookup by name. An object in a scene is owned by its parent or the scene, so moving it means
 * taking that pointer out with detachChild() or release() and handing it to addChild() or adopt().
 * Structural changes bump HierarchyRevision, and Lifecycle hears of activity changes once the
 * flags are refreshed. Destruction is requested from Destroyer, not done on the spot.
 */
#include "engine/object/game_object.hpp"

#include <algorithm>

#include "engine/object/lifecycle.hpp"
#include "engine/object/scene.hpp"
#include "engine/object/scene_manager.hpp"

namespace engine {

GameObject::GameObject(std::string name) {
  this->name(std::move(name));
}

// Children go before components so that a child's behaviours never outlive the parent's.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

// Walks one name per step: "a/b" looks for a child "a", then for "b" below it. The first child
// with a matching name is taken, and later siblings of the same name are not tried. An empty path
// gives this object.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name() == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return *o;
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name() : name();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Flags are refreshed for the whole subtree first, so Lifecycle sees the new state.
  refreshActiveInHierarchy();
  Lifecycle::activityChanged(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  HierarchyRevision::bump();
  raw->onAttached();
  Lifecycle::attached(*raw);
  return raw;
}

void GameObject::setScene(Scene* scene) {
  scene_ = scene;
  HierarchyRevision::bump();
  for (auto& c : children_)
    c->setScene(scene);
}

void GameObject::refreshActiveInHierarchy() {
  // A root has no parent to ask, so its scene must exist and have finished loading. Children are
  // refreshed after this object because they read its new flag.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && !scene_->loading());
  activeInHierarchy_ = activeSelf_ && parentActive && scene_ && !isDestroying();
  HierarchyRevision::bump();
  for (auto& c : children_)
    c->refreshActiveInHierarchy();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  // Ownership is moved out first; erasing the slot while it still held the child would delete it.
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->transform_.reparented();  // without its parent it stands elsewhere in the world
  HierarchyRevision::bump();
  return owned;
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
  GameObject& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  c.transform_.reparented();  // a new parent moves it in the world
  // A tree built off-scene (a file being read) joins an off-scene parent: nothing below it can
  // change scene or wake, so the link is all there is to do and a deep file is not quadratic.
  if (scene_ == nullptr && c.scene_ == nullptr && !c.activeInHierarchy_) {
    HierarchyRevision::bump();
    return c;
  }
  // The scene is set first because the refresh reads scene_.
  c.setScene(scene_);
  c.refreshActiveInHierarchy();
  Lifecycle::activityChanged(c);
  return c;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parent_ && (newParent || scene_)) return;
  // Refuses to hang an object under itself or its own descendant, which would make a cycle.
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;
  // The world pose is read before the move, since a new parent changes it.
  Vec3 pos = transform_.position();
  float rot = transform_.rotation();
  Vec2 scale = transform_.lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    self = parent_->detachChild(*this);
  } else if (scene_) {
    self = scene_->release(*this);
  }
  if (!self) return;  // a detached tree's root is owned by whoever built it

  if (newParent) {
    newParent->addChild(std::move(self));
  } else {
    SceneManager::activeScene().adopt(std::move(self));
  }
  if (keepWorldPose) {
    transform_.position(pos);
    transform_.rotation(rot);
    // Local scale is world scale divided by the new parent's: 6 under a parent of 2 becomes 3. On
    // an axis where the parent's scale is 0 the world value is used, avoiding a division by zero.
    Vec2 ps = parent_ ? parent_->transform_.lossyScale() : Vec2{1, 1};
    transform_.localScale(
        {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y});
  }
}

namespace {
GameObject* findActive(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy() || o.isDestroying()) return nullptr;
  if (o.name() == name) return &o;
  for (auto& c : o.children())
    if (auto* f = findActive(*c, name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::find(std::string_view name) {
  for (Scene* s : SceneManager::loadedScenes()) {
    for (auto& root : s->roots()) {
      // A name with a slash starts at a root: "A/B" needs an active root "A", then "B" below it. A
      // plain name is searched depth first through active objects.
      if (name.find('/') != std::string_view::npos) {
        auto slash = name.find('/');
        if (root->name() == name.substr(0, slash) && root->activeInHierarchy()) {
          GameObject* f = root->findChild(name.substr(slash + 1));
          if (f && f->activeInHierarchy()) return f;
        }
        continue;
      }
      if (auto* f = findActive(*root, name)) return f;
    }
  }
  return nullptr;
}

GameObject& createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  if (parent) return parent->addChild(std::move(object));
  return SceneManager::activeScene().adopt(std::move(object));
}

void destroy(GameObject& object) {
  Destroyer::request(object);
}

void destroy(Component& component) {
  Destroyer::request(component);
}

void destroy(GameObject& object, float delay) {
  if (delay <= 0) {
    Destroyer::request(object);
    return;
  }
  Ref<GameObject> target(&object);
  // The Ref is tested when the timer fires because the object may be gone by then.
  Timers::after(nullptr, delay, [target] {
    if (target) Destroyer::request(*target);
  });
}

}  // namespace engine
