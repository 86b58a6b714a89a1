#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every dialog kind, once: its name and its value. The value is also the kind's place in
// DialogController::baseDialogs, and the name gives its shipped template ("Dialogs/<name>"),
// so the enumeration, the names and the templates cannot drift apart.
#define SPLASH_DIALOG_TYPES(KIND) \
  KIND(shop, 0)                   \
  KIND(Loading, 1)                \
  KIND(win, 2)                    \
  KIND(lose, 3)                   \
  KIND(pause, 4)                  \
  KIND(starUnlockTip, 5)          \
  KIND(setting, 6)                \
  KIND(videoLoading, 7)           \
  KIND(noInternet, 8)             \
  KIND(dailyReward, 9)            \
  KIND(lottery, 10)               \
  KIND(manUnlock, 11)             \
  KIND(charactor, 12)             \
  KIND(collectStar, 13)           \
  KIND(levelUnlockTip, 14)        \
  KIND(hintGuide, 15)             \
  KIND(hintDes, 16)               \
  KIND(limitedSkin, 17)           \
  KIND(lotteryTripple, 18)        \
  KIND(adBreaker, 19)             \
  KIND(sale, 20)

// Which dialog. The values are stored and passed around; the order must never change.
enum class DialogType : std::int32_t {
#define SPLASH_DIALOG_ENUM(name, value) name = value,
  SPLASH_DIALOG_TYPES(SPLASH_DIALOG_ENUM)
#undef SPLASH_DIALOG_ENUM
};

namespace dialog_type_detail {

#define SPLASH_DIALOG_ENTRY(name, value) {#name, value},
struct Entry {
  std::string_view name;
  std::int32_t value;
};
inline constexpr Entry kEntries[] = {SPLASH_DIALOG_TYPES(SPLASH_DIALOG_ENTRY)};
#undef SPLASH_DIALOG_ENTRY

// A gap or a swap in the list would shift every template after it.
constexpr bool valuesFollowTheirPlaces() {
  for (std::size_t i = 0; i < std::size(kEntries); ++i)
    if (kEntries[i].value != static_cast<std::int32_t>(i)) return false;
  return true;
}
static_assert(valuesFollowTheirPlaces(), "dialog kinds must be numbered 0, 1, 2... in order");

}  // namespace dialog_type_detail

inline constexpr std::int32_t kDialogTypeCount =
    static_cast<std::int32_t>(std::size(dialog_type_detail::kEntries));

// The kind's name as written above, for log lines and template names ("" when out of range).
std::string_view dialogTypeName(DialogType type);
// The shipped template of the kind: "Dialogs/" + its name ("" when out of range).
std::string dialogTemplatePath(DialogType type);
