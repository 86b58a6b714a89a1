/*
 * Keeps the table of component classes that scene files and cloning work from. Registration fills
 * an entry through insert(); lookups then go by name or by C++ type, and field searches climb from
 * a type to its registered base through the same table.
 */
#include "engine/io/component_registry.hpp"

#include "engine/system/log.hpp"

namespace engine {

// The nearest declaration wins: a field of the type itself hides an inherited one of the same
// name. The climb ends at typeid(void), which means no base, or at a base that is not registered.
const FieldInfo* ComponentType::field(std::string_view fieldName) const {
  for (const ComponentType* t = this; t;) {
    for (auto& f : t->fields)
      if (f.name == fieldName) return &f;
    if (t->base == typeid(void)) break;
    t = ComponentRegistry::instance().find(t->base);
  }
  return nullptr;
}

std::vector<const FieldInfo*> ComponentType::allFields() const {
  std::vector<const FieldInfo*> out;
  for (const ComponentType* t = this; t;) {
    for (auto& f : t->fields)
      out.push_back(&f);
    if (t->base == typeid(void)) break;
    t = ComponentRegistry::instance().find(t->base);
  }
  return out;
}

ComponentRegistry& ComponentRegistry::instance() {
  // Built on first use, so classes registering from static initialisers in other .cpp files find
  // it ready whatever order those run in.
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::insert(const std::string& name, std::type_index type) {
  auto& slot = byName_[name];
  if (slot) Log::warning("engine", "component type \"" + name + "\" registered twice");
  slot = std::make_unique<ComponentType>();
  slot->name = name;
  slot->type = type;
  byType_[type] = slot.get();
  return *slot;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [name, type] : byName_)
    out.push_back(name);
  return out;
}

}  // namespace engine
