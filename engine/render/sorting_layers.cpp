/*
 * Keeps one shared list of layer names, back to front, and turns a name into a number relative to
 * "Default" for sorting.
 */
#include "engine/render/sorting_layers.hpp"

#include <algorithm>
#include <set>

#include "engine/system/log.hpp"

namespace engine {

namespace {
std::vector<std::string>& layers() {
  static std::vector<std::string> list{"Default"};
  return list;
}
}  // namespace

void SortingLayers::set(std::vector<std::string> backToFront) {
  // A list without "Default" gets it at the very back.
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  layers() = std::move(backToFront);
}

// With {"Back", "Default", "Front"} the results are -1, 0 and 1. An unknown name gives 0 and is
// logged once, even across reset(); an empty one gives 0 silently.
int SortingLayers::order(std::string_view name) {
  auto& list = layers();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == name)
      return static_cast<int>(i) -
             static_cast<int>(std::find(list.begin(), list.end(), "Default") - list.begin());
  static std::set<std::string, std::less<>> reported;
  if (!name.empty() && reported.insert(std::string(name)).second)
    Log::warning("render", "unknown sorting layer \"" + std::string(name) + "\"; drawn as Default");
  return 0;
}

void SortingLayers::reset() {
  layers() = {"Default"};
}

}  // namespace engine
