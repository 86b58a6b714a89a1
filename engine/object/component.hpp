#pragma once

#include <string>

#include "engine/object/object.hpp"

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Owned by its object; freed with it.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;

  template <class T>
  T* getComponent() const;

  // Registry name of the concrete type ("" when the type was never registered).
  const std::string& typeName() const;

 protected:
  // Runs when the component is attached, before any hook; for set-up that needs the owner.
  virtual void onAttached() {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace engine
