/*
 * Waits two frames in a coroutine, then asks the analytics service to check its dependencies. The
 * callback records the status and, if it is Available, marks the shared state ready and raises the
 * signal; any other status is logged as an error and no signal follows.
 */
#include "services/firebase_initializer.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(FirebaseInitializer);

namespace {
constexpr const char* kLog = "Analytics";
}

void FirebaseInitializer::subscribeReady(const void* owner, std::function<void()> fn) {
  onFirebaseInitialized().addOrRun(owner, std::move(fn));
}

void FirebaseInitializer::start() {
  startCoroutine(checkDependencies());
}

engine::Routine FirebaseInitializer::checkDependencies() {
  co_await engine::nextFrame();
  co_await engine::nextFrame();
  engine::Log::info(kLog, "CheckAndFixDependenciesAsync");
  platform::Analytics::current().checkAndFixDependenciesAsync(
      [state = _state](platform::DependencyStatus status) {
        state->dependencyStatus = status;
        engine::Log::info(
            kLog, std::string("dependencyStatus  ") + platform::dependencyStatusName(status));
        if (status != platform::DependencyStatus::Available) {
          engine::Log::error(kLog, std::string("Could not resolve all Firebase dependencies: ") +
                                       platform::dependencyStatusName(status));
          return;
        }
        // Set before the signal, so a subscriber that checks isFirebaseInitialized() finds it
        // true.
        state->_isFirebaseInitialized = true;
        state->onFirebaseInitialized();
      });
}
