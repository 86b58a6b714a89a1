#include "frontend/dialog_type.hpp"

#include <array>

namespace {

constexpr std::array<std::string_view, kDialogTypeCount> kNames = {
    "shop",          "Loading",   "win",          "lose",           "pause",
    "starUnlockTip", "setting",   "videoLoading", "noInternet",     "dailyReward",
    "lottery",       "manUnlock", "charactor",    "collectStar",    "levelUnlockTip",
    "hintGuide",     "hintDes",   "limitedSkin",  "lotteryTripple", "adBreaker",
    "sale"};

}  // namespace

std::string_view dialogTypeName(DialogType type) {
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= kDialogTypeCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}
