#include "core/util.hpp"

#include <chrono>

#include "engine/system/clock.hpp"

namespace {

// Local time as a duration since the epoch: UTC now shifted by the zone's current offset.
std::chrono::system_clock::duration localSinceEpoch() {
  return engine::WallClock::now().time_since_epoch() +
         std::chrono::seconds(engine::WallClock::utcOffsetSeconds());
}

}  // namespace

std::int32_t Util::GetCurrentTime() {
  // duration_cast truncates toward zero, as the record's time stamps expect.
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(localSinceEpoch());
  return static_cast<std::int32_t>(seconds.count());
}

std::int32_t Util::GetCurrentTimeInDays() {
  auto days = std::chrono::duration_cast<std::chrono::days>(localSinceEpoch());
  return static_cast<std::int32_t>(days.count());
}

double Util::GetCurrentTimeInDouble() {
  return std::chrono::duration<double>(localSinceEpoch()).count();
}
