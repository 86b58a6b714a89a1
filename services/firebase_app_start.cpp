/*
 * Posts the start callback to the main thread; an empty one is skipped.
 */
#include "services/firebase_app_start.hpp"

#include "engine/net/main_thread.hpp"

void FirebaseAppStart::whenStarted(std::function<void()> onStarted) {
  engine::MainThread::post([onStarted = std::move(onStarted)] {
    if (onStarted) onStarted();
  });
}
