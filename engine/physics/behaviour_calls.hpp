#pragma once

#include <vector>

#include "engine/object/game_object.hpp"

namespace engine {

// Calls fn on every behaviour of an object, enabled or not (a disabled behaviour may want to
// switch itself on when touched). The list is taken first and every entry checked before its
// call, so a call-back may destroy or deactivate anything, this object included.
template <class F>
void callBehaviours(GameObject& object, F&& fn) {
  Ref<GameObject> owner(&object);
  std::vector<Ref<Behaviour>> list;
  for (Behaviour* b : object.getComponents<Behaviour>())
    list.emplace_back(b);
  for (auto& b : list) {
    if (!owner || !owner->activeInHierarchy() || owner->isDestroying()) return;
    if (!b || b->isDestroying()) continue;
    fn(*b);
  }
}

}  // namespace engine
