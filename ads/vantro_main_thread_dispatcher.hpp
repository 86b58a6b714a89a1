#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/object/behaviour.hpp"
#include "engine/object/object.hpp"
#include "engine/time/routine.hpp"

// Actions handed over from any thread, run on the main thread at the next frame.
// The queue is shared by every dispatcher and guarded by one lock, which the drain holds for its
// whole loop; an action run by the drain may enqueue again (the lock is re-entrant) and its
// action runs in the same drain. An action the main thread enqueues earlier in a frame (from an
// SDK call-back at the frame's start) waits for the next frame, so "next frame" always holds.
class VantroMainThreadDispatcher : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // Any thread.
  void Enqueue(engine::Routine routine);
  void Enqueue(Action action);

  static bool Exists();
  // Throws std::runtime_error when no dispatcher has registered.
  static VantroMainThreadDispatcher& Instance();

  void awake() override;
  void update() override;
  void onDestroy() override;

  // How many actions wait; for tests.
  static std::size_t pending();
  // Drops every waiting action (tests, shutdown).
  static void reset();

 private:
  static engine::Routine ActionWrapper(Action a);

  struct Entry {
    Action action;
    long frame = -1;  // the main thread's frame of the enqueue; -1 from other threads
  };
  struct Queue {
    std::recursive_mutex lock;
    std::deque<Entry> actions;
    bool draining = false;
    std::thread::id mainThread = {};
  };
  static void push(Action action);
  static Queue& _executionQueue();
  static inline engine::Ref<VantroMainThreadDispatcher> _instance = {};
};
