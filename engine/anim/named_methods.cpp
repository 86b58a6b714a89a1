/*
 * Keeps a table from method names to callables and uses it to call behaviours by name.
 * SPLASH_METHOD fills it during static initialization; send looks the name up and tries the
 * entries on an object's active behaviours, where an entry answers false if the behaviour is not
 * of its class.
 */
#include "engine/anim/named_methods.hpp"

#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"

namespace engine {

namespace {
// Held in a function so that it exists before the first registration, whichever source file's
// statics are initialized first. Several classes may register the same name, hence the multimap.
std::multimap<std::string, std::function<bool(Behaviour&, const std::string&)>, std::less<>>&
table() {
  static std::multimap<std::string, std::function<bool(Behaviour&, const std::string&)>,
                       std::less<>>
      t;
  return t;
}
}  // namespace

void NamedMethods::insert(std::string name, Invoker invoker) {
  table().emplace(std::move(name), std::move(invoker));
}

bool NamedMethods::toBool(const std::string& s) {
  std::string lower;
  for (char c : s)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true";
}

// Text that does not start with a number gives 0, and "12abc" gives 12.
int NamedMethods::toInt(const std::string& s) {
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}
float NamedMethods::toFloat(const std::string& s) {
  return std::strtof(s.c_str(), nullptr);
}

bool NamedMethods::send(GameObject& object, std::string_view method, const std::string& argument,
                        bool searchUp) {
  std::string_view typeName;
  // "Door.open" splits into type "Door" and method "open"; the last dot counts.
  if (auto dot = method.rfind('.'); dot != std::string_view::npos) {
    typeName = method.substr(0, dot);
    method = method.substr(dot + 1);
  }
  auto [first, last] = table().equal_range(method);
  if (first == last) return false;
  for (GameObject* o = &object; o; o = searchUp ? o->parent() : nullptr) {
    bool called = false;
    for (Behaviour* b : o->getComponents<Behaviour>()) {
      if (!b->isActiveAndEnabled()) continue;
      if (!typeName.empty() && b->typeName() != typeName) continue;
      // One call per behaviour even when a base and a derived class both registered it.
      for (auto it = first; it != last; ++it)
        if (it->second(*b, argument)) {
          called = true;
          break;
        }
    }
    if (called) return true;
  }
  return false;
}

}  // namespace engine
