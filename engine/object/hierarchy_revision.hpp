#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts the changes of what the loaded scenes hold and show: objects and components added,
// moved, freed or marked for destruction, activity switched, scenes swapped. A list gathered
// by walking the scenes stays right until the count moves on.
class HierarchyRevision {
 public:
  static std::uint64_t current() { return value_; }
  static void bump() { ++value_; }

 private:
  static inline std::uint64_t value_ = 1;
};

// A value worked out from the scenes (a list, a component looked up), worked out again only
// after they changed.
template <class T>
class UntilScenesChange {
 public:
  template <class Make>
  const T& get(Make&& make) {
    if (revision_ != HierarchyRevision::current()) {
      value_ = std::forward<Make>(make)();
      revision_ = HierarchyRevision::current();
    }
    return value_;
  }

 private:
  std::uint64_t revision_ = 0;  // no count is 0: nothing worked out yet
  T value_{};
};

}  // namespace engine
