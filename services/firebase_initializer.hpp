#pragma once

#include <atomic>
#include <memory>

#include "ads/singleton_mono.hpp"
#include "engine/time/routine.hpp"
#include "platform/analytics/analytics.hpp"
#include "services/worker_signal.hpp"

// Checks the analytics service's dependencies once, two frames after it starts, and announces
// readiness. The check completes on a worker thread, and so does onFirebaseInitialized.
class FirebaseInitializer : public SingletonMono<FirebaseInitializer> {
 public:
  struct State {
    std::atomic<platform::DependencyStatus> dependencyStatus{
        platform::DependencyStatus::UnavailableOther};
    std::atomic<bool> _isFirebaseInitialized{false};
    WorkerSignal onFirebaseInitialized;
  };

  platform::DependencyStatus dependencyStatus() const { return _state->dependencyStatus.load(); }
  bool isFirebaseInitialized() const { return _state->_isFirebaseInitialized.load(); }
  WorkerSignal& onFirebaseInitialized() { return _state->onFirebaseInitialized; }
  // Subscribers keep the state so they can unsubscribe even after this behaviour is gone.
  std::shared_ptr<State> state() const { return _state; }

  // Calls `fn` once readiness is announced, or at once when it already was (a late subscriber
  // would otherwise wait for a call that never comes). `fn` may run on a worker thread.
  void subscribeReady(const void* owner, std::function<void()> fn);

  void start() override;

 private:
  engine::Routine checkDependencies();
  // Shared with the worker, which may finish after this behaviour is gone.
  std::shared_ptr<State> _state = std::make_shared<State>();
};
