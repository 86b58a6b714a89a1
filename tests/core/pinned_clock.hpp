#pragma once

#include <chrono>

#include "engine/system/clock.hpp"

namespace core_tests {

// Freezes the wall clock at a UTC moment with a fixed zone offset for one test, so local days
// and times do not depend on the machine; the real clock comes back when it goes.
class PinnedClock {
 public:
  using Seconds = std::chrono::duration<double>;

  explicit PinnedClock(Seconds utcSinceEpoch, long utcOffsetSeconds = 0) {
    set(utcSinceEpoch);
    zone(utcOffsetSeconds);
  }
  ~PinnedClock() {
    engine::WallClock::useRealClock();
    engine::WallClock::setUtcOffsetOverride(std::nullopt);
  }
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;

  void set(Seconds utcSinceEpoch) {
    engine::WallClock::setNow(engine::WallClock::TimePoint(
        std::chrono::duration_cast<engine::WallClock::Duration>(utcSinceEpoch)));
  }
  void advance(Seconds delta) {
    engine::WallClock::advance(std::chrono::duration_cast<engine::WallClock::Duration>(delta));
  }
  void zone(long utcOffsetSeconds) { engine::WallClock::setUtcOffsetOverride(utcOffsetSeconds); }
};

constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;
// 2024-03-09 00:00:00 UTC, day 19791 since 1970-01-01.
constexpr double kMarch9 = 19791 * kDay;
constexpr int kMarch9Day = 19791;

}  // namespace core_tests
