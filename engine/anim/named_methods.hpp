#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;
class GameObject;

// Methods that scene data may call by name: animation events and button calls set up in
// scene files. A class registers each method once, in its own .cpp:
//   SPLASH_METHOD(SceneAnimCoverManager, onFadeOutEnd);
// Methods take nothing, or one text, integer, number or true/false (the call's argument
// converted; "true" in any letter case is true).
class NamedMethods {
 public:
  template <class T>
  static void add(std::string name, void (T::*method)()) {
    insert(std::move(name), [method](Behaviour& b, const std::string&) {
      auto* t = dynamic_cast<T*>(&b);
      if (t) (t->*method)();
      return t != nullptr;
    });
  }
  template <class T>
  static void add(std::string name, void (T::*method)(const std::string&)) {
    insert(std::move(name), [method](Behaviour& b, const std::string& arg) {
      auto* t = dynamic_cast<T*>(&b);
      if (t) (t->*method)(arg);
      return t != nullptr;
    });
  }
  template <class T>
  static void add(std::string name, void (T::*method)(int)) {
    insert(std::move(name), [method](Behaviour& b, const std::string& arg) {
      auto* t = dynamic_cast<T*>(&b);
      if (t) (t->*method)(toInt(arg));
      return t != nullptr;
    });
  }
  template <class T>
  static void add(std::string name, void (T::*method)(float)) {
    insert(std::move(name), [method](Behaviour& b, const std::string& arg) {
      auto* t = dynamic_cast<T*>(&b);
      if (t) (t->*method)(toFloat(arg));
      return t != nullptr;
    });
  }

  template <class T>
  static void add(std::string name, void (T::*method)(bool)) {
    insert(std::move(name), [method](Behaviour& b, const std::string& arg) {
      auto* t = dynamic_cast<T*>(&b);
      if (t) (t->*method)(toBool(arg));
      return t != nullptr;
    });
  }

  // Calls the method on every active behaviour of the object that has it ("Type.method"
  // narrows it to one registered class name). With searchUp, an object without a receiver
  // passes the call to its parent, and so on. Answers whether anything was called.
  static bool send(GameObject& object, std::string_view method, const std::string& argument,
                   bool searchUp);

 private:
  using Invoker = std::function<bool(Behaviour&, const std::string&)>;
  static void insert(std::string name, Invoker invoker);
  static int toInt(const std::string& s);
  static float toFloat(const std::string& s);
  static bool toBool(const std::string& s);
};

}  // namespace engine

#define SPLASH_METHOD(Type, method)                                                  \
  [[maybe_unused]] static const bool SPLASH_METHOD_CONCAT(splashMethod_, __LINE__) = \
      (::engine::NamedMethods::add<Type>(#method, &Type::method), true)
#define SPLASH_METHOD_CONCAT_INNER(a, b) a##b
#define SPLASH_METHOD_CONCAT(a, b) SPLASH_METHOD_CONCAT_INNER(a, b)
