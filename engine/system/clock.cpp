/*
 * Serves one process-wide wall clock that reads either the system time plus an offset or a fixed
 * moment. Each public call fetches the same state and works under its mutex. A frozen time hides
 * the offset without clearing it, and the UTC offset override is independent of both.
 */
#include "engine/system/clock.hpp"

#include <ctime>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<WallClock::TimePoint> frozenAt;
  WallClock::Duration offset{};
  std::optional<long> utcOffset;
};

ClockState& state() {
  static ClockState s;
  return s;
}

// The caller must hold s.mutex. utcOffsetSeconds() calls this rather than now(), which would lock
// the non-recursive mutex a second time.
WallClock::TimePoint nowLocked(const ClockState& s) {
  if (s.frozenAt) return *s.frozenAt;
  return std::chrono::system_clock::now() + s.offset;
}

}  // namespace

WallClock::TimePoint WallClock::now() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return nowLocked(s);
}

void WallClock::setNow(TimePoint time) {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  s.frozenAt = time;
}

void WallClock::advance(Duration delta) {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.frozenAt) {
    *s.frozenAt += delta;
  } else {
    s.offset += delta;
  }
}

void WallClock::useRealClock() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  s.frozenAt.reset();
  s.offset = {};
}

long WallClock::utcOffsetSeconds() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.utcOffset) return *s.utcOffset;
  // The offset is taken for the clock's own moment, so a date frozen in summer includes daylight
  // saving where it applies.
  std::time_t t = std::chrono::system_clock::to_time_t(nowLocked(s));
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

void WallClock::setUtcOffsetOverride(std::optional<long> seconds) {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  s.utcOffset = seconds;
}

}  // namespace engine
