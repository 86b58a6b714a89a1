#pragma once

#include <cstdint>
#include <string_view>

// Which dialog. The value is also the index of the dialog's template in
// DialogController::baseDialogs, so the order must never change.
enum class DialogType : std::int32_t {
  shop = 0,
  Loading = 1,
  win = 2,
  lose = 3,
  pause = 4,
  starUnlockTip = 5,
  setting = 6,
  videoLoading = 7,
  noInternet = 8,
  dailyReward = 9,
  lottery = 10,
  manUnlock = 11,
  charactor = 12,
  collectStar = 13,
  levelUnlockTip = 14,
  hintGuide = 15,
  hintDes = 16,
  limitedSkin = 17,
  lotteryTripple = 18,
  adBreaker = 19,
  sale = 20,
};

inline constexpr std::int32_t kDialogTypeCount = 21;

// The kind's name as written above, for log lines and template names ("" when out of range).
std::string_view dialogTypeName(DialogType type);
