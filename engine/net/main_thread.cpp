#include "engine/net/main_thread.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "engine/system/log.hpp"

namespace engine {

namespace {

struct Queue {
  std::mutex lock;
  std::condition_variable posted;
  std::deque<MainThread::Action> actions;
  // Set with every post; lets the every-frame drain skip the lock when nothing came.
  std::atomic<bool> posts{false};
};

// Never destroyed: worker threads may still post while the process runs its exit handlers.
Queue& queue() {
  static Queue* q = new Queue;
  return *q;
}

}  // namespace

void MainThread::post(Action action) {
  if (!action) return;
  Queue& q = queue();
  {
    std::lock_guard guard(q.lock);
    q.actions.push_back(std::move(action));
    q.posts.store(true, std::memory_order_release);
  }
  q.posted.notify_all();
}

void MainThread::drain() {
  Queue& q = queue();
  // Cleared before the queue is emptied: a post racing with this drain is either taken below
  // or leaves the flag set for the next one.
  if (!q.posts.exchange(false, std::memory_order_acquire)) return;
  for (;;) {
    Action next;
    {
      std::lock_guard guard(q.lock);
      if (q.actions.empty()) return;
      next = std::move(q.actions.front());
      q.actions.pop_front();
    }
    try {
      next();
    } catch (const std::exception& e) {
      Log::error("MainThread", std::string("MainThread: a posted action failed: ") + e.what());
    } catch (...) {
      Log::error("MainThread", "MainThread: a posted action failed");
    }
  }
}

std::size_t MainThread::pending() {
  Queue& q = queue();
  std::lock_guard guard(q.lock);
  return q.actions.size();
}

bool MainThread::waitForPosted(std::chrono::milliseconds limit) {
  Queue& q = queue();
  std::unique_lock guard(q.lock);
  return q.posted.wait_for(guard, limit, [&q] { return !q.actions.empty(); });
}

void MainThread::reset() {
  std::deque<Action> dropped;
  {
    Queue& q = queue();
    std::lock_guard guard(q.lock);
    dropped.swap(q.actions);
  }
  // Destroyed outside the lock: a captured object's destructor may post.
}

}  // namespace engine
