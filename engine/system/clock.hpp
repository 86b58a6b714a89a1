#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The local wall clock that game code reads. Tests freeze and move it; the time zone offset can
// be pinned so that "local day" computations do not depend on the machine running them.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  static TimePoint now();
  static void setNow(TimePoint time);  // freezes the clock at `time`
  // Moves a frozen clock; on the real clock it adds a lasting offset.
  static void advance(Duration delta);
  static void useRealClock();  // unfreezes and drops any offset

  static long utcOffsetSeconds();  // local time minus UTC at now()
  static void setUtcOffsetOverride(std::optional<long> seconds);
};

}  // namespace engine
