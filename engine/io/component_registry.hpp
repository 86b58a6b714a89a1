#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/io/field_codec.hpp"
#include "engine/io/load_context.hpp"
#include "engine/io/ref_codec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/component.hpp"

namespace engine {

// Maps the original of a clone to its copy, so references inside a cloned tree point into
// the copy.
using CloneMap = std::map<const Object*, Object*>;

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> read;
  std::function<void(const Component& from, Component& to)> copy;
  // Points copied references that target the cloned tree at the copies.
  std::function<void(Component& to, const CloneMap&)> remap;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  // Runs after all fields of a file were read and references resolved (derived values).
  std::function<void(Component&)> afterLoad;
  // Registered base class whose fields this type inherits (looked up when used, so the order
  // in which classes register does not matter).
  std::type_index base = typeid(void);
  // Most components of this type one scene may hold (0: no limit).
  std::size_t perSceneLimit = 0;

  // Own fields first, then inherited ones.
  const FieldInfo* field(std::string_view fieldName) const;
  std::vector<const FieldInfo*> allFields() const;
};

namespace detail {
template <class F>
struct RefRemap {
  static void apply(F&, const CloneMap&) {}
};
template <class T>
struct RefRemap<Ref<T>> {
  static void apply(Ref<T>& r, const CloneMap& map) {
    if (!r) return;
    auto it = map.find(static_cast<const Object*>(r.get()));
    if (it != map.end()) r = static_cast<T*>(it->second);
  }
};
template <class T>
struct RefRemap<std::vector<Ref<T>>> {
  static void apply(std::vector<Ref<T>>& v, const CloneMap& map) {
    for (auto& r : v)
      RefRemap<Ref<T>>::apply(r, map);
  }
};
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(&type) {}

  // Declares a field read from JSON under name and copied when the object is cloned.
  template <class B, class F>
  TypeBuilder& field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>, "field of an unrelated class");
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx,
                         std::string& error) {
      return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx, error);
    };
    info.copy = [member](const Component& from, Component& to) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    info.remap = [member](Component& to, const CloneMap& map) {
      detail::RefRemap<F>::apply(static_cast<T&>(to).*member, map);
    };
    type_->fields.push_back(std::move(info));
    return *this;
  }

  // Inherits the fields declared for a registered base class.
  template <class B>
  TypeBuilder& base();

  TypeBuilder& perSceneLimit(std::size_t most) {
    type_->perSceneLimit = most;
    return *this;
  }

  TypeBuilder& afterLoad(std::function<void(T&)> fn) {
    type_->afterLoad = [fn = std::move(fn)](Component& c) { fn(static_cast<T&>(c)); };
    return *this;
  }

 private:
  ComponentType* type_;
};

// Every component class that scene files may name. Classes register once, in their own .cpp:
//   SPLASH_COMPONENT(Camera).field("orthographicSize", &Camera::orthographicSize);
class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  template <class T>
  TypeBuilder<T> add(std::string name) {
    auto& type = insert(name, typeid(T));
    type.create = [] {
      auto c = std::make_unique<T>();
      if constexpr (std::is_base_of_v<Behaviour, T>) Behaviour::noteOwnHooks(*c);
      return c;
    };
    return TypeBuilder<T>(type);
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  ComponentType& insert(const std::string& name, std::type_index type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
  static_assert(std::is_base_of_v<B, T>, "base of an unrelated class");
  type_->base = typeid(B);
  return *this;
}

}  // namespace engine

#define SPLASH_CONCAT_INNER(a, b) a##b
#define SPLASH_CONCAT(a, b) SPLASH_CONCAT_INNER(a, b)
// Registers a component class under its own name; chain .field(...) calls to declare fields.
#define SPLASH_COMPONENT(Type)                                                    \
  [[maybe_unused]] static const auto SPLASH_CONCAT(splashRegistered_, __LINE__) = \
      ::engine::ComponentRegistry::instance().add<Type>(#Type)
#define SPLASH_COMPONENT_AS(Type, Name)                                           \
  [[maybe_unused]] static const auto SPLASH_CONCAT(splashRegistered_, __LINE__) = \
      ::engine::ComponentRegistry::instance().add<Type>(Name)
