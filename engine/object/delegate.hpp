#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object/object.hpp"

namespace engine {

template <class Sig>
class Delegate;

// A call-back bound to (target, method). Two delegates compare equal when they bind the same
// target and the same method, so a subscriber can remove exactly what it added. A target that
// is an engine Object is never called once it has been freed.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <class T>
  static Delegate bind(T* target, R (T::*method)(Args...)) {
    Delegate d;
    d.target_ = target;
    d.key_ = keyOf(method);
    d.call_ = [target, method](Args... args) -> R {
      return (target->*method)(std::forward<Args>(args)...);
    };
    if constexpr (std::is_base_of_v<Object, T>) d.life_ = static_cast<Object*>(target)->lifetime();
    d.tracksLife_ = std::is_base_of_v<Object, T>;
    return d;
  }

  template <class T>
  static Delegate bind(const T* target, R (T::*method)(Args...) const) {
    Delegate d;
    d.target_ = target;
    d.key_ = keyOf(method);
    d.call_ = [target, method](Args... args) -> R {
      return (target->*method)(std::forward<Args>(args)...);
    };
    if constexpr (std::is_base_of_v<Object, T>)
      d.life_ = static_cast<const Object*>(target)->lifetime();
    d.tracksLife_ = std::is_base_of_v<Object, T>;
    return d;
  }

  // A free or static function: the function itself is the identity.
  static Delegate bind(R (*fn)(Args...)) {
    Delegate d;
    d.key_ = keyOf(fn);
    d.call_ = fn;
    return d;
  }

  // A lambda or other callable identified by an explicit owner and tag, for call sites that
  // have no method to bind (removal needs the same owner and tag).
  template <class F>
  static Delegate bindCallable(const void* owner, int tag, F&& fn) {
    Delegate d;
    d.target_ = owner;
    d.key_ = keyOf(tag);
    d.call_ = std::forward<F>(fn);
    return d;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  bool operator==(const Delegate& other) const {
    return call_ && other.call_ && target_ == other.target_ && key_ == other.key_;
  }

  bool targetAlive() const {
    if (!tracksLife_) return true;
    return life_.alive();
  }

  const void* target() const { return target_; }

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class P>
  static Key keyOf(P p) {
    static_assert(sizeof(P) <= sizeof(Key), "pointer to member too large for a delegate key");
    Key key{};
    std::memcpy(key.data(), &p, sizeof(P));
    return key;
  }

  const void* target_ = nullptr;
  Key key_{};
  std::function<R(Args...)> call_;
  LifeWatch life_;
  bool tracksLife_ = false;
};

// Ordered list of delegates. Invocation works on the list as it was when it began, so
// handlers may add or remove bindings (including themselves) safely.
template <class Sig>
class Multicast;

template <class R, class... Args>
class Multicast<R(Args...)> {
 public:
  using Handler = Delegate<R(Args...)>;

  void add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  template <class T, class M>
  void add(T* target, M method) {
    add(Handler::bind(target, method));
  }
  // Removes every binding equal to h.
  void remove(const Handler& h) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), h), handlers_.end());
  }
  template <class T, class M>
  void remove(T* target, M method) {
    remove(Handler::bind(target, method));
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }
  bool contains(const Handler& h) const {
    return std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
  }

  // Calls every live handler in order; answers the last result (or a default value).
  R operator()(Args... args) const {
    auto snapshot = handlers_;
    if constexpr (std::is_void_v<R>) {
      for (auto& h : snapshot)
        if (h.targetAlive()) h(args...);
    } else {
      R result{};
      for (auto& h : snapshot)
        if (h.targetAlive()) result = h(args...);
      return result;
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
