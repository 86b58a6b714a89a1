#pragma once

#include <string>
#include <typeinfo>

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/time/time.hpp"

namespace singleton_detail {
// "AdNetworksManager" for class AdNetworksManager: the simple name, without namespaces.
std::string simpleTypeName(const std::type_info& type);
}  // namespace singleton_detail

// One live instance of T for the whole run, whatever scene is loaded: the one a scene provides,
// or one made on first use. It survives scene loads; a second one is destroyed as it is created.
// Derived classes start in AwakeSingleton(); awake() belongs to the registration.
template <class T>
class SingletonMono : public engine::Behaviour {
 public:
  static T* instance() {
    if (!_instance) InitInstance();
    return _instance.get();
  }

  static void InitInstance() {
    // Nothing is found or made in the frame in which the last instance went: the scene that
    // destroyed it is being torn down.
    if (_destroyedTime == engine::Time::frameCount()) return;
    if (T* live = _instance.get()) {
      engine::SceneManager::dontDestroyOnLoad(live->gameObject());
      return;
    }
    if (T* found = engine::findObjectOfType<T>()) {
      _instance = found;
      // Kept across loads now, not only once its own awake comes round.
      engine::SceneManager::dontDestroyOnLoad(found->gameObject());
      return;
    }
    auto all = engine::findObjectsOfType<T>(true);
    if (!all.empty()) {
      engine::GameObject& copy = engine::cloneObject(all.front()->gameObject());
      engine::SceneManager::dontDestroyOnLoad(copy);
      copy.setActive(true);
      if (T* t = copy.getComponent<T>()) _instance = t;
    }
    if (!_instance) {
      engine::GameObject& host = engine::createObject(singleton_detail::simpleTypeName(typeid(T)));
      engine::SceneManager::dontDestroyOnLoad(host);
      _instance = host.addComponent<T>();
    }
  }

  // The creation hook.
  void awake() final { Init(); }

  virtual void AwakeSingleton() {}

  // Derived classes that need their own clean-up call this first.
  void onDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) _instance.reset();
    _destroyedTime = engine::Time::frameCount();
  }

 protected:
  void Init() {
    T* self = static_cast<T*>(this);
    T* registered = _instance.get();
    if (registered && registered != self) {
      gameObject().setActive(false);
      engine::destroy(gameObject());
      return;
    }
    if (!registered) {
      _instance = self;
      _destroyedTime = -1;
    }
    // Also when InitInstance registered it before this hook ran: it must survive loads.
    engine::SceneManager::dontDestroyOnLoad(gameObject());
    AwakeSingleton();
  }

 private:
  static inline engine::Ref<T> _instance = {};
  // The frame in which the last instance was destroyed, -1 when none since the last
  // registration. Frames, not game time: game time stands still while a dialog is up.
  static inline long _destroyedTime = -1;
};
