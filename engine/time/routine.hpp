#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/time/time.hpp"

namespace engine {

// A timed routine: a coroutine the engine resumes once per frame until it ends.
//   Routine blink() { co_await nextFrame(); co_await seconds(0.5f); co_await realSeconds(1); }
// Start it on a behaviour (Behaviour::startCoroutine); it ends with that behaviour.
class Routine {
 public:
  enum class WaitKind { None, Frame, GameTime, RealTime, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    long frame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting another routine runs it to its end inside this one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept {
      parent.promise().wait = WaitKind::Child;
      parent.promise().child = child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  Routine::WaitKind kind = Routine::WaitKind::Frame;
  float duration = 0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept {
    return kind == Routine::WaitKind::Until && predicate && predicate();
  }
  void await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount();
    p.until = kind == Routine::WaitKind::RealTime ? Time::unscaledTime() + duration
                                                  : Time::time() + duration;
    p.predicate = predicate;
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame.
inline WaitAwaiter nextFrame() {
  return {Routine::WaitKind::Frame, 0, {}};
}
// Waits the given seconds of game time (stands still while the time scale is 0).
inline WaitAwaiter seconds(float s) {
  return {Routine::WaitKind::GameTime, s, {}};
}
// Waits the given seconds of real time.
inline WaitAwaiter realSeconds(float s) {
  return {Routine::WaitKind::RealTime, s, {}};
}
// Waits until the predicate holds (tested once per frame).
inline WaitAwaiter waitUntil(std::function<bool()> p) {
  return {Routine::WaitKind::Until, 0, std::move(p)};
}

class Behaviour;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  bool running() const;
  explicit operator bool() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

// The running routines of all behaviours.
class Routines {
 public:
  static RoutineHandle start(Behaviour& owner, Routine routine);
  static void stop(RoutineHandle handle);
  static void stopAll(const Behaviour& owner);
  // Resumes the routines whose wait is over; frame loop only.
  static void tick();
  static std::size_t runningCount();
  static void reset();
};

}  // namespace engine
