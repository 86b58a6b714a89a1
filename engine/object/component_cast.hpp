#pragma once

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "engine/object/component.hpp"

namespace engine {

// dynamic_cast<T*> of a component, remembered per concrete type. The scene walks of every
// frame (renderers, canvases, cameras, particle systems, getComponent) test each component
// against a type; RTTI answers that by comparing type names, but the answer (and the offset of
// the T part) is the same for every object of one concrete type, so it is worked out once.
// Main thread only, like the objects themselves.
template <class T>
T* componentCast(Component* c) {
  if (!c) return nullptr;
  constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
  // Never freed: objects torn down during exit still ask.
  static auto& known = *new std::unordered_map<const std::type_info*, std::ptrdiff_t>();
  const std::type_info* type = &typeid(*c);
  auto it = known.find(type);
  if (it == known.end()) {
    T* t = dynamic_cast<T*>(c);
    std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
    it = known.emplace(type, offset).first;
  }
  if (it->second == kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}
}  // namespace engine
