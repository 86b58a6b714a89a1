/*
 * Raises a flag when the analytics service is ready, and holds the initializer's shared state so
 * that onDestroy() can remove the callback, which captures this.
 */
#include "services/firebase_crashlytics.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(FirebaseCrashlytics);

void FirebaseCrashlytics::start() {
  engine::Log::info("Crashlytics", "Crashlytics Init");
  if (auto* init = FirebaseInitializer::instance()) {
    _initializer = init->state();
    init->subscribeReady(this, [this] { _isFirebaseReady = true; });
  }
}

void FirebaseCrashlytics::onDestroy() {
  if (_initializer) _initializer->onFirebaseInitialized.remove(this);
}
