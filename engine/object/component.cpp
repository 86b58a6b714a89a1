/*
 * Forwards a component's transform and tag queries to its owner, which must be set first, and
 * looks up its registered type name.
 */
#include "engine/object/component.hpp"

#include <typeindex>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::tag() const {
  return owner_->tag();
}

bool Component::compareTag(std::string_view t) const {
  return owner_->compareTag(t);
}

const std::string& Component::typeName() const {
  static const std::string none;
  // typeid of the dereferenced this gives the concrete class, not Component.
  const ComponentType* type = ComponentRegistry::instance().find(std::type_index(typeid(*this)));
  return type ? type->name : none;
}

}  // namespace engine
