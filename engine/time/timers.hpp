#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/object.hpp"
#include "engine/time/time.hpp"

namespace engine {

// Identifies one scheduled timer; cancel() is safe after it fired.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::uint64_t id) : id_(id) {}
  void cancel();
  bool pending() const;
  explicit operator bool() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

// One-shot actions after a delay in game or real time. An owned timer is dropped when its
// owner is freed.
class Timers {
 public:
  static TimerHandle after(const Object* owner, float delay, std::function<void()> action,
                           TimeKind kind = TimeKind::Game);
  static void cancelAll(const Object* owner);
  // Fires the timers that are due; frame loop only.
  static void tick();
  static std::size_t pendingCount();
  static void reset();
};

}  // namespace engine
