#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/object/hierarchy_revision.hpp"

namespace engine {

// Shared liveness flag: handles hold it weakly so they can tell that their target is gone
// without owning it.
struct Lifetime {
  bool alive = true;
};

// A weak look at a liveness flag. Objects live and die on the main thread, so while the weak
// pointer has not expired the flag itself can be read: no lock() with its two atomic count
// changes on every look, which handles and call-backs do many times a frame.
class LifeWatch {
 public:
  LifeWatch() = default;
  explicit LifeWatch(const std::shared_ptr<Lifetime>& life) : weak_(life), seen_(life.get()) {}
  bool alive() const { return seen_ && !weak_.expired() && seen_->alive; }

 private:
  std::weak_ptr<Lifetime> weak_;
  const Lifetime* seen_ = nullptr;
};

// Base of everything a scene owns (objects and components): a name, a unique id and the
// liveness flag that weak handles and call-backs test before touching the object.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void name(std::string value) { name_ = std::move(value); }
  std::uint64_t instanceId() const { return id_; }

  // True from the moment destruction was requested until the object is freed at frame end.
  bool isDestroying() const { return destroying_; }

  LifeWatch lifetime() const { return LifeWatch(lifetime_); }

 protected:
  void markDestroying() {
    destroying_ = true;
    HierarchyRevision::bump();
  }
  friend class Destroyer;

 private:
  std::string name_;
  std::uint64_t id_ = 0;
  bool destroying_ = false;
  std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

// Weak handle to an Object: reads as empty once the target has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target_) life_ = static_cast<const Object*>(target_)->lifetime();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return target_ && life_.alive() ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  LifeWatch life_;
};

}  // namespace engine
