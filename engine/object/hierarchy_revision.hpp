#pragma once

#include <cstdint>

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

}  // namespace engine
