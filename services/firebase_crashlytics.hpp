#pragma once

#include <atomic>
#include <memory>

#include "engine/object/behaviour.hpp"
#include "services/firebase_initializer.hpp"

// Waits for the analytics service and records its readiness; the crash reporter itself is
// installed at start-up (platform/analytics/crash_reporter.hpp).
class FirebaseCrashlytics : public engine::Behaviour {
 public:
  std::atomic<bool> _isFirebaseReady{false};

  void start() override;
  void onDestroy() override;

 private:
  std::shared_ptr<FirebaseInitializer::State> _initializer = {};
};
