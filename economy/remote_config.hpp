#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The numbers the game is balanced by. One shared record, built on first use from the cached
// "remote.data" when the device has one, on top of the built-in values below; it does not
// change for the rest of the run. Fields marked "no reader" belong to the file format only.
class RemoteConfig {
 public:
  float interstitial_pause_interval = 60.0f;     // no reader
  std::int32_t interstitial_level_interval = 3;  // no reader
  // No interstitial from the win and fail dialogs before this many levels were passed.
  std::int32_t interstitial_level_show = 10;
  std::int32_t banner_level_show = 5;         // no reader
  float interstitial_time_interval = 120.0f;  // no reader
  std::int32_t hint_free_level = 10;          // hints are free below this many passed levels
  std::int32_t hint_hand_level_max = 15;      // the hint button's guide hand up to here
  std::string promote_man_id = "18";          // the skin promoted at start-up
  std::vector<std::int32_t> promote_man_level = {12, 25, 45};  // global levels of the skin offer
  std::int32_t fiveStarRateLevel = 6;                          // no reader
  std::int32_t collectStarShowCount = 5;                       // collect-star offers per day
  // 0: the win/fail lottery button costs a video once the lottery was used; 1 also makes every
  // wheel spin after the first cost a video (not when the daily reward opened the wheel).
  std::int32_t freePrize_status = 1;
  std::int32_t timeGold_total = 24000;  // the coin chest's coins per day
  std::int32_t timeGold_count = 12;     // the chest's fillings per day
  // Levels between interstitials on the first, second, ... day of use; the last one stays.
  std::vector<std::int32_t> interstitial_level_interval_new = {5, 5, 4, 3, 3, 3, 3};

  // The most fillings a day the chest can take: its 10-second cycles per filling,
  // (86400 / timeGold_count) / 10, must stay at least 1.
  static constexpr std::int32_t kMaxTimeGoldCount = 8640;

  // The shared record, built by init() on first use; never null.
  static RemoteConfig* Instance();
  // Builds the record from the built-in values and the cached file, and installs it.
  static void init();

  // The record as one JSON object keyed by field name, as "remote.data" holds it.
  std::string describe() const;

  // Once per start-up: a new day of use moves the interval index on by one, however many
  // calendar days have passed.
  void onUserEnter();
  // Today's interval from interstitial_level_interval_new.
  std::int32_t getInterstitialLevelInterval();

  // "InterstitialLevelInterval_day": the local day number of the last start-up (0 before any).
  static std::int32_t getInterstitialLevelIntervalDay();
  static void setInterstitialLevelIntervalDay(std::int32_t day);
  // "InterstitialLevelInterval_useIndex": days of use begun, minus one (-1 before any).
  static std::int32_t getInterstitialLevelIntervalUseIndex();
  static void setInterstitialLevelIntervalUseIndex(std::int32_t index);

  // Test hook, not for the game: the next Instance() builds the record again.
  static void resetForTests();
};
