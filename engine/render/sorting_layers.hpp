#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named drawing layers, back to front. "Default" always exists; an unknown name draws with it.
class SortingLayers {
 public:
  static void set(std::vector<std::string> backToFront);
  static int order(std::string_view name);
  static void reset();
};

}  // namespace engine
