#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// A parameterless call-back list that may be invoked from a worker thread. Subscribers there
// only set flags or hand work to the main thread; adding and removing are safe from any
// thread, and removal waits for an invocation in progress, so a removed owner is never called.
class WorkerSignal {
 public:
  void add(const void* owner, std::function<void()> fn) {
    std::lock_guard guard(lock_);
    subscribers_.emplace_back(owner, std::move(fn));
  }
  void remove(const void* owner) {
    std::lock_guard guard(lock_);
    std::erase_if(subscribers_, [owner](const auto& s) { return s.first == owner; });
  }
  void operator()() {
    std::lock_guard guard(lock_);
    invoked_ = true;
    for (auto& [owner, fn] : subscribers_)
      fn();
  }
  // Runs `fn` now when the signal was already invoked, else adds it; one test under the lock,
  // so an invocation cannot slip between the two.
  void addOrRun(const void* owner, std::function<void()> fn) {
    std::lock_guard guard(lock_);
    if (invoked_) {
      fn();
      return;
    }
    subscribers_.emplace_back(owner, std::move(fn));
  }
  std::size_t size() {
    std::lock_guard guard(lock_);
    return subscribers_.size();
  }

 private:
  std::recursive_mutex lock_;
  bool invoked_ = false;
  std::vector<std::pair<const void*, std::function<void()>>> subscribers_;
};
