#pragma once

#include <functional>

// Tells the remote configuration that the Firebase app has started. Stands in for the
// analytics services' dependency check until they exist: the app counts as started at the
// next frame, on the main thread.
class FirebaseAppStart {
 public:
  FirebaseAppStart() = delete;
  static void whenStarted(std::function<void()> onStarted);
};
