#pragma once

#include <cstdint>

// The player record's wall clock. Everything counts from 1970-01-01 00:00:00 on the device's
// local clock (not UTC), so the values jump when the player changes the clock or the time zone.
class Util {
 public:
  // Whole seconds since the local origin, fraction dropped.
  static std::int32_t GetCurrentTime();
  // Whole days since the local origin: the day number that daily keys are named after.
  static std::int32_t GetCurrentTimeInDays();
  // Seconds since the local origin, with fraction.
  static double GetCurrentTimeInDouble();
};
