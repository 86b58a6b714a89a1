#pragma once

#include <cstdint>

// What a day of the daily reward or a sector of the prize wheel gives. The values are the
// ones the dialog templates index their cell templates by.
enum RewardKind : std::int32_t {
  COIN_ADD = 0,
  HINT_ADD = 1,
  MAN = 2,      // a skin
  LOTTERY = 3,  // a spin of the wheel (daily reward only)
};
