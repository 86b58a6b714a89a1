#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player's progress and settings on the device, one small get/set pair per key of the
// record over the engine's key-value store. Nothing is cached: every read goes to the store and
// every write reaches it at once. A missing key reads as its default, so a fresh installation
// has 3 hints, no coins, skin "0" chosen and unlocked, music and sound on.
class PrefManager {
 public:
  PrefManager() = delete;

  // "LevelPassed": distinct levels completed at least once.
  static void setLevelPassed(std::int32_t passedLevels);
  static std::int32_t getLevelPassed();

  // "levelStar_<s>_<l>": best stars (0..3) of level l in section s.
  static void setStar(std::int32_t sectionIndex, std::int32_t level, std::int32_t star);
  static std::int32_t getStar(std::int32_t sectionIndex, std::int32_t level);

  // "unlockLevel_<s>": levels completed in section s, i.e. the index of its first open level.
  static void setUnlockLevel(std::int32_t sectionIndex, std::int32_t level);
  static std::int32_t getUnlockLevel(std::int32_t sectionIndex);

  // "BgMusiceEnable": on unless switched off (only a stored 1 counts as on).
  static void setBgMusiceEnable(bool on);
  static bool isBgMusiceEnable();
  // "SoundEnable": on unless a 0 is stored.
  static void setSoundEnable(bool enable);
  static bool isSoundEnable();

  static void setHintCount(std::int32_t hintCount);  // "HintCount", 3 to start with
  static std::int32_t getHintCount();
  static void setCoin(std::int32_t coin);  // "coin"
  static std::int32_t getCoin();

  // "LastDailyRewardClaim": local day number (Util::GetCurrentTimeInDays) of the last claim.
  static void setLastDailyRewardClaim(std::int32_t days);
  static std::int32_t getLastDailyRewardClaim();
  static void setDailyRewardClaimCount(std::int32_t count);  // "DailyRewardClaimCount"
  static std::int32_t getDailyRewardClaimCount();

  static void setManStyle(const std::string& id);  // "manStyle": the skin in use, "0" at first
  static std::string getManStyle();
  // "unlockedMans": ids joined by "." in unlocking order, always starting with "0". Adding an
  // id already in the list changes nothing.
  static void unlockMan(const std::string& id);
  // The stored text split at every "."; empty pieces are kept.
  static std::vector<std::string> getUnlockedMan();
  static void setVideoWatchedCount(std::int32_t count);  // "VideoWatchedCount"
  static std::int32_t getVideoWatchedCount();

  // One-time flags: set writes 1, nothing ever clears them.
  static void setHintUsed();  // "HintUsed"
  static bool isHintUsed();
  static void setHintDesShowed();  // "HintDesShowed"
  static bool isHintDesShowed();
  static void setLotteryUsed();  // "LotteryUsed"
  static bool isLotteryUsed();
  static void setWinHandShowed();  // "WinHandShowed"
  static bool isWinHandShowed();
  static void setPromoteManUnlocked();  // "PromoteManUnlocked"
  static bool isPromoteManUnlocked();
  static void setSaleBoughted();  // "SaleBoughted"; read as bought only when exactly 1
  static bool isSaleBoughted();

  static void setLotteryCount(std::int32_t count);  // "LotteryCount"
  static std::int32_t getLotteryCount();

  // "ManPromoteBeginTime": the second (Util::GetCurrentTime) the skin promotion began, 0 while
  // it has not. Written once; later calls keep the first time.
  static void setManPromoteBeginTime();
  static std::int32_t getManPromoteBeginTime();
  static void setManPromoteShowCount(std::int32_t count);  // "ManPromoteShowCount"
  static std::int32_t getManPromoteShowCount();

  // "Localization_lan": the chosen language as localization stores it; empty = not chosen.
  static void setLocalization(const std::string& lan);
  static std::string getLocalizetion();

  // "CollectStarShowCount_<today>": a fresh key every local day, so the count restarts at 0.
  static void setCollectStarShowCount(std::int32_t count);
  static std::int32_t getCollectStarShowCount();

  // "TimeGoldBeginTime": start of the coin chest's period in seconds
  // (Util::GetCurrentTimeInDouble), kept as locale-independent shortest round-trip text; "0" (never
  // set) reads as 0.0.
  static void setTimeGoldBeginTime();
  // A damaged text is logged once and replaced by the current time, so it starts a fresh
  // period rather than paying out a full chest.
  static double getTimeGoldBeginTime();
};
