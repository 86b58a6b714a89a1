#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

// The one queue that crosses threads. Any thread posts an action; the frame loop drains the
// queue once per frame on the main thread, in posting order. Web completions and the call-backs
// of outside services come through here, so game code only ever runs on the main thread.
class MainThread {
 public:
  using Action = std::function<void()>;

  // Any thread. The action runs at the next drain (or later in the current one, see drain()).
  static void post(Action action);

  // Main thread, once per frame. Runs actions until the queue is empty, so an action posted
  // while the drain runs (by a drained action, too) runs in the same drain. Actions run outside
  // the lock: an action may post, and a thread the action waits for is never stuck posting. An
  // action that throws is logged and the rest still run.
  static void drain();

  static std::size_t pending();

  // Blocks until something is waiting to run or the limit passes; answers whether anything is.
  // For tools and tests that wait for a worker without running a frame loop.
  static bool waitForPosted(std::chrono::milliseconds limit);

  // Drops every waiting action without running it (tests, shutdown).
  static void reset();
};

}  // namespace engine
