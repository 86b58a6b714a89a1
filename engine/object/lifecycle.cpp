#include "engine/object/lifecycle.hpp"

#include <array>
#include <exception>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/object/scene.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

// Behaviours in creation order: every live one, those still waiting for start, and for each
// per-frame hook those whose class defines it. A freed or finished entry leaves a null until
// the next compaction, so a phase in progress never skips or repeats an entry.
enum ListId : std::size_t { kLive, kStarting, kFixed, kUpdate, kLate, kListCount };

struct BehaviourList {
  ListId id;
  std::vector<Behaviour*> items;
  std::size_t holes = 0;

  void add(Behaviour* b, std::size_t& slot) {
    slot = items.size();
    items.push_back(b);
  }
  void drop(std::size_t& slot) {
    if (slot < items.size() && items[slot]) {
      items[slot] = nullptr;
      ++holes;
    }
    slot = static_cast<std::size_t>(-1);
  }
};

std::array<BehaviourList, kListCount> lists = {
    BehaviourList{kLive, {}, 0}, BehaviourList{kStarting, {}, 0}, BehaviourList{kFixed, {}, 0},
    BehaviourList{kUpdate, {}, 0}, BehaviourList{kLate, {}, 0}};

// A behaviour can only become ready to start when something is attached, switched on or
// moved in the scenes; between such changes the waiting list needs no look.
std::uint64_t startsCheckedAt = 0;  // no revision is 0: not looked at yet
std::uint64_t startsCheckedSwitches = 0;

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
  for (BehaviourList& list : lists) {
    if (list.holes == 0) continue;
    std::size_t out = 0;
    for (Behaviour* b : list.items)
      if (b) {
        b->slots_[list.id] = out;
        list.items[out++] = b;
      }
    list.items.resize(out);
    list.holes = 0;
  }
}

void Lifecycle::attached(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  lists[kLive].add(b, b->slots_[kLive]);
  lists[kStarting].add(b, b->slots_[kStarting]);
  if (b->hooks_ & Behaviour::kFixedUpdate) lists[kFixed].add(b, b->slots_[kFixed]);
  if (b->hooks_ & Behaviour::kUpdate) lists[kUpdate].add(b, b->slots_[kUpdate]);
  if (b->hooks_ & Behaviour::kLateUpdate) lists[kLate].add(b, b->slots_[kLate]);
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
  if (startsCheckedAt == HierarchyRevision::current() &&
      startsCheckedSwitches == Behaviour::enabledSwitches())
    return;
  startsCheckedAt = HierarchyRevision::current();
  startsCheckedSwitches = Behaviour::enabledSwitches();
  // Behaviours made by a start hook start in the same pass.
  auto& waiting = lists[kStarting].items;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    Behaviour* b = waiting[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    lists[kStarting].drop(b->slots_[kStarting]);
    b->started_ = true;
    guarded(*b, "start", [&] { b->start(); });
  }
}

namespace {
template <class F>
void runPhase(ListId id, const char* hook, F&& call) {
  auto& items = lists[id].items;
  std::size_t count = items.size();  // behaviours made during the phase wait for the next frame
  for (std::size_t i = 0; i < count && i < items.size(); ++i) {
    Behaviour* b = items[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    guarded(*b, hook, [&] { call(*b); });
  }
}
}  // namespace

void Lifecycle::runFixedUpdates() {
  runPhase(kFixed, "fixedUpdate", [](Behaviour& b) {
    if (b.started_) b.fixedUpdate();
  });
}

void Lifecycle::runUpdates() {
  runPhase(kUpdate, "update", [](Behaviour& b) {
    if (b.started_) b.update();
  });
}

void Lifecycle::runLateUpdates() {
  runPhase(kLate, "lateUpdate", [](Behaviour& b) {
    if (b.started_) b.lateUpdate();
  });
}

void Lifecycle::broadcastPause(bool paused) {
  runPhase(kLive, "onApplicationPause", [paused](Behaviour& b) { b.onApplicationPause(paused); });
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

namespace {
// Hooks may add to or take from these lists while they run, so walks go over handles taken
// beforehand; a freed entry reads null.
std::vector<Ref<GameObject>> childHandles(const GameObject& object) {
  std::vector<Ref<GameObject>> out;
  out.reserve(object.children().size());
  for (auto& c : object.children())
    out.emplace_back(c.get());
  return out;
}
std::vector<Ref<Component>> componentHandles(const GameObject& object) {
  std::vector<Ref<Component>> out;
  out.reserve(object.components().size());
  for (auto& c : object.components())
    out.emplace_back(c.get());
  return out;
}
}  // namespace

void Lifecycle::destroying(GameObject& object) {
  Ref<GameObject> self(&object);
  for (auto& c : childHandles(object))
    if (c) destroying(*c);
  for (auto& c : componentHandles(object))
    if (c) destroying(*c);
  if (!self) return;
  // What the hooks above added to the dying object goes with it, hooks included.
  for (auto& c : childHandles(object))
    if (c && !c->isDestroying()) {
      Destroyer::markTree(*c);
      destroying(*c);
    }
  for (auto& c : componentHandles(object))
    if (c && !c->isDestroying()) {
      Destroyer::markTree(*c);
      destroying(*c);
    }
}

void Lifecycle::forget(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  for (BehaviourList& list : lists)
    if (std::size_t& slot = b->slots_[list.id]; slot < list.items.size() && list.items[slot] == b)
      list.drop(slot);
}

std::size_t Lifecycle::behaviourCount() {
  return lists[kLive].items.size() - lists[kLive].holes;
}

void Lifecycle::reset() {
  startsCheckedAt = 0;
  // Entries may point at freed behaviours here; a stale slot is caught by forget's check.
  for (BehaviourList& list : lists) {
    list.items.clear();
    list.holes = 0;
  }
}

// --- Destroyer -------------------------------------------------------------------------------

void Destroyer::markTree(GameObject& object) {
  // Children are marked too, so lookups skip them for the rest of the frame.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->markDestroying();
    for (auto& c : o->components())
      c->markDestroying();
    for (auto& c : o->children())
      stack.push_back(c.get());
  }
}

void Destroyer::markTree(Component& component) {
  component.markDestroying();
}

void Destroyer::request(GameObject& object) {
  if (object.isDestroying()) return;
  markTree(object);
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
