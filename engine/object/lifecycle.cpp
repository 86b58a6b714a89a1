#include "engine/object/lifecycle.hpp"

#include <exception>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

// Live behaviours in creation order; freed ones leave a null until the next compaction, so
// a phase in progress never skips or repeats an entry.
std::vector<Behaviour*> live;
std::size_t holes = 0;

std::vector<GameObject*> pendingObjects;
std::vector<Component*> pendingComponents;

// A throwing hook must not take the frame down with it: log it with the object and go on.
template <class F>
void guarded(Behaviour& b, const char* hook, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::error("engine", std::string(hook) + " of " + b.typeName() + " on '" +
                             b.gameObject().path() + "' threw: " + e.what());
  }
}

void collectTree(GameObject& o, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&o);
  for (auto& c : o.children())
    collectTree(*c, out);
}

}  // namespace

void Lifecycle::compact() {
  if (holes == 0) return;
  std::size_t out = 0;
  for (Behaviour* b : live)
    if (b) {
      b->slot_ = out;
      live[out++] = b;
    }
  live.resize(out);
  holes = 0;
}

void Lifecycle::attached(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  b->slot_ = live.size();
  live.push_back(b);
  GameObject& o = component.gameObject();
  if (!o.activeInHierarchy()) return;
  Ref<Behaviour> ref(b);
  b->awoken_ = true;
  guarded(*b, "awake", [&] { b->awake(); });
  if (ref && b->enabled_ && !b->enableNotified_ && o.activeInHierarchy()) {
    b->enableNotified_ = true;
    guarded(*b, "onEnable", [&] { b->onEnable(); });
  }
}

void Lifecycle::activityChanged(GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  collectTree(root, objects);
  for (auto& o : objects) {
    if (!o) continue;
    std::vector<Ref<Behaviour>> behaviours;
    for (auto* b : o->getComponents<Behaviour>())
      behaviours.emplace_back(b);
    for (auto& ref : behaviours) {
      if (!ref || !o) continue;
      Behaviour* b = ref.get();
      bool active = o->activeInHierarchy();
      if (active && !b->awoken_) {
        b->awoken_ = true;
        guarded(*b, "awake", [&] { b->awake(); });
        if (!ref || !o) continue;
        active = o->activeInHierarchy();
      }
      if (active && b->enabled_ && !b->enableNotified_) {
        b->enableNotified_ = true;
        guarded(*b, "onEnable", [&] { b->onEnable(); });
      } else if ((!active || !b->enabled_) && b->enableNotified_) {
        b->enableNotified_ = false;
        guarded(*b, "onDisable", [&] { b->onDisable(); });
      }
      // Routines belong to an active object; deactivating it ends them.
      if (ref && o && !o->activeInHierarchy()) Routines::stopAll(*b);
    }
  }
}

void Lifecycle::enabledChanged(Behaviour& b) {
  if (!b.gameObject().activeInHierarchy() || b.isDestroying()) return;
  if (b.enabled_ && !b.enableNotified_) {
    b.enableNotified_ = true;
    guarded(b, "onEnable", [&] { b.onEnable(); });
  } else if (!b.enabled_ && b.enableNotified_) {
    b.enableNotified_ = false;
    guarded(b, "onDisable", [&] { b.onDisable(); });
  }
}

void Lifecycle::runStarts() {
  for (std::size_t i = 0; i < live.size(); ++i) {
    Behaviour* b = live[i];
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    guarded(*b, "start", [&] { b->start(); });
  }
}

namespace {
template <class F>
void runPhase(const char* hook, F&& call) {
  std::size_t count = live.size();  // behaviours made during the phase wait for the next frame
  for (std::size_t i = 0; i < count && i < live.size(); ++i) {
    Behaviour* b = live[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    guarded(*b, hook, [&] { call(*b); });
  }
}
}  // namespace

void Lifecycle::runFixedUpdates() {
  runPhase("fixedUpdate", [](Behaviour& b) {
    if (b.started_) b.fixedUpdate();
  });
}

void Lifecycle::runUpdates() {
  runPhase("update", [](Behaviour& b) {
    if (b.started_) b.update();
  });
}

void Lifecycle::runLateUpdates() {
  runPhase("lateUpdate", [](Behaviour& b) {
    if (b.started_) b.lateUpdate();
  });
}

void Lifecycle::broadcastPause(bool paused) {
  runPhase("onApplicationPause", [paused](Behaviour& b) { b.onApplicationPause(paused); });
}

void Lifecycle::destroying(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  if (b->enableNotified_) {
    b->enableNotified_ = false;
    guarded(*b, "onDisable", [&] { b->onDisable(); });
  }
  Routines::stopAll(*b);
  if (b->awoken_) {
    b->awoken_ = false;  // a parent and child destroyed together notify once
    guarded(*b, "onDestroy", [&] { b->onDestroy(); });
  }
}

void Lifecycle::destroying(GameObject& object) {
  for (auto& c : object.children())
    destroying(*c);
  for (auto& c : object.components())
    destroying(*c);
}

void Lifecycle::forget(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  if (b->slot_ < live.size() && live[b->slot_] == b) {
    live[b->slot_] = nullptr;
    ++holes;
  }
}

std::size_t Lifecycle::behaviourCount() {
  return live.size() - holes;
}

void Lifecycle::reset() {
  live.clear();
  holes = 0;
}

// --- Destroyer -------------------------------------------------------------------------------

void Destroyer::request(GameObject& object) {
  if (object.isDestroying()) return;
  object.markDestroying();
  for (auto& c : object.components())
    c->markDestroying();
  // Children are marked too, so lookups skip them for the rest of the frame.
  std::vector<GameObject*> stack;
  for (auto& c : object.children())
    stack.push_back(c.get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->markDestroying();
    for (auto& c : o->components())
      c->markDestroying();
    for (auto& c : o->children())
      stack.push_back(c.get());
  }
  pendingObjects.push_back(&object);
}

void Destroyer::request(Component& component) {
  if (component.isDestroying()) return;
  component.markDestroying();
  pendingComponents.push_back(&component);
}

void Destroyer::flush() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!pendingObjects.empty() || !pendingComponents.empty()) {
    auto components = std::move(pendingComponents);
    pendingComponents.clear();
    for (Component* c : components) {
      Lifecycle::destroying(*c);
      GameObject& owner = c->gameObject();
      auto& list = owner.components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          list.erase(it);
          break;
        }
    }
    auto objects = std::move(pendingObjects);
    pendingObjects.clear();
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& o : refs)
      if (o) Lifecycle::destroying(*o);
    for (auto& o : refs) {
      if (!o) continue;  // freed with a parent destroyed in the same batch
      GameObject* obj = o.get();
      std::unique_ptr<GameObject> owned;
      if (obj->parent()) {
        owned = obj->parent()->detachChild(*obj);
      } else if (obj->scene()) {
        owned = obj->scene()->release(*obj);
      }
      // A root of a detached tree has no owner here; whoever built it frees it.
    }
  }
  Lifecycle::compact();
}

std::size_t Destroyer::pendingCount() {
  return pendingObjects.size() + pendingComponents.size();
}

void Destroyer::reset() {
  pendingObjects.clear();
  pendingComponents.clear();
  Lifecycle::compact();
}

}  // namespace engine
