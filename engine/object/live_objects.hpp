#pragma once

#include <vector>

#include "engine/object/hierarchy_revision.hpp"
#include "engine/object/scene_manager.hpp"

namespace engine {

// The answer of findObjectsOfType<T>() (active objects, scene then tree order), walked again
// only after the scenes changed, so per-frame lookups cost a walk only when something was
// added, removed, moved or switched. Enabled flags are not part of it: callers test them.
// Copy the list before running code that may change the scenes while it is being read.
template <class T>
class LiveObjectsOfType {
 public:
  const std::vector<T*>& get() {
    return list_.get([] { return findObjectsOfType<T>(); });
  }

 private:
  UntilScenesChange<std::vector<T*>> list_;
};

}  // namespace engine
