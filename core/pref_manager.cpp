/*
 * Maps progress and settings to keys in the engine's key-value store and supplies a default where
 * a key is missing. Many pairs are a plain integer write and read; others build the key from a
 * section, level or day, join ids with dots, or keep a time as text. Values are stored as given,
 * so limits such as 0 to 3 stars are the caller's to keep. No state is held here, so the methods
 * need no set-up call of their own.
 */
#include "core/pref_manager.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/log_excerpt.hpp"
#include "core/util.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"

namespace {

// These texts are the format of the saved record: changing one, even its spelling, makes existing
// installations read the default instead of their stored value.
constexpr std::string_view kLevelPassed = "LevelPassed";
constexpr std::string_view kLevelStar = "levelStar_";
constexpr std::string_view kUnlockLevel = "unlockLevel_";
constexpr std::string_view kBgMusiceEnable = "BgMusiceEnable";
constexpr std::string_view kSoundEnable = "SoundEnable";
constexpr std::string_view kHintCount = "HintCount";
constexpr std::string_view kCoin = "coin";
constexpr std::string_view kLastDailyRewardClaim = "LastDailyRewardClaim";
constexpr std::string_view kDailyRewardClaimCount = "DailyRewardClaimCount";
constexpr std::string_view kManStyle = "manStyle";
constexpr std::string_view kUnlockedMans = "unlockedMans";
constexpr std::string_view kVideoWatchedCount = "VideoWatchedCount";
constexpr std::string_view kHintUsed = "HintUsed";
constexpr std::string_view kHintDesShowed = "HintDesShowed";
constexpr std::string_view kLotteryUsed = "LotteryUsed";
constexpr std::string_view kWinHandShowed = "WinHandShowed";
constexpr std::string_view kLotteryCount = "LotteryCount";
constexpr std::string_view kManPromoteBeginTime = "ManPromoteBeginTime";
constexpr std::string_view kManPromoteShowCount = "ManPromoteShowCount";
constexpr std::string_view kLocalization = "Localization_lan";
constexpr std::string_view kPromoteManUnlocked = "PromoteManUnlocked";
constexpr std::string_view kCollectStarShowCount = "CollectStarShowCount_";
constexpr std::string_view kTimeGoldBeginTime = "TimeGoldBeginTime";
constexpr std::string_view kSaleBoughted = "SaleBoughted";

// Applies only while the key is missing; a stored 0 stays 0, so used-up hints do not come back.
constexpr std::int32_t kDefaultHintCount = 3;
constexpr std::string_view kDefaultMan = "0";

engine::KeyValueStore& store() {
  return engine::KeyValueStore::main();
}

// The underscore between the numbers keeps keys distinct: section 1, level 12 gives
// levelStar_1_12, while section 11, level 2 gives levelStar_11_2.
std::string starKey(std::int32_t sectionIndex, std::int32_t level) {
  return std::string(kLevelStar) + std::to_string(sectionIndex) + "_" + std::to_string(level);
}

std::string unlockKey(std::int32_t sectionIndex) {
  return std::string(kUnlockLevel) + std::to_string(sectionIndex);
}

// The day is read anew on each call, so a count written before midnight is not found by a read
// after it.
std::string collectStarKey() {
  return std::string(kCollectStarShowCount) + std::to_string(Util::GetCurrentTimeInDays());
}

void setFlag(std::string_view key) {
  store().setInt(key, 1);
}
// Any stored value other than 0 counts as set, and a missing key counts as not set.
bool isFlagSet(std::string_view key) {
  return store().getInt(key, 0) != 0;
}

// Shortest text that reads back as the same double, whatever the process locale is.
std::string formatSeconds(double seconds) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so 32
  // are enough.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  if (ec != std::errc{}) return "0";
  // to_chars writes no terminating zero, so the end pointer has to give the length.
  return std::string(buffer, end);
}

std::optional<double> parseSeconds(std::string_view text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one finite number: 12abc stops before the end, 1e999 is out of range,
  // and inf parses but is not finite, so all three give nullopt.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

void writeTimeGold(double seconds) {
  store().setString(kTimeGoldBeginTime, formatSeconds(seconds));
}

}  // namespace

void PrefManager::setLevelPassed(std::int32_t passedLevels) {
  store().setInt(kLevelPassed, passedLevels);
}
std::int32_t PrefManager::getLevelPassed() {
  return store().getInt(kLevelPassed, 0);
}

// Overwrites what is stored; to keep the best result, the caller has to compare with getStar
// first.
void PrefManager::setStar(std::int32_t sectionIndex, std::int32_t level, std::int32_t star) {
  store().setInt(starKey(sectionIndex, level), star);
}
std::int32_t PrefManager::getStar(std::int32_t sectionIndex, std::int32_t level) {
  return store().getInt(starKey(sectionIndex, level), 0);
}

// Replaces the stored number even with a lower one, so progress moves forward only if the caller
// sees to it.
void PrefManager::setUnlockLevel(std::int32_t sectionIndex, std::int32_t level) {
  store().setInt(unlockKey(sectionIndex), level);
}
std::int32_t PrefManager::getUnlockLevel(std::int32_t sectionIndex) {
  return store().getInt(unlockKey(sectionIndex), 0);
}

void PrefManager::setBgMusiceEnable(bool on) {
  store().setInt(kBgMusiceEnable, on ? 1 : 0);
}
bool PrefManager::isBgMusiceEnable() {
  // Differs from isSoundEnable for values other than 0 and 1: a stored 2 is off here but on there.
  return store().getInt(kBgMusiceEnable, 1) == 1;
}

void PrefManager::setSoundEnable(bool enable) {
  store().setInt(kSoundEnable, enable ? 1 : 0);
}
bool PrefManager::isSoundEnable() {
  return store().getInt(kSoundEnable, 1) != 0;
}

void PrefManager::setHintCount(std::int32_t hintCount) {
  store().setInt(kHintCount, hintCount);
}
std::int32_t PrefManager::getHintCount() {
  return store().getInt(kHintCount, kDefaultHintCount);
}

void PrefManager::setCoin(std::int32_t coin) {
  store().setInt(kCoin, coin);
}
std::int32_t PrefManager::getCoin() {
  return store().getInt(kCoin, 0);
}

void PrefManager::setLastDailyRewardClaim(std::int32_t days) {
  store().setInt(kLastDailyRewardClaim, days);
}
std::int32_t PrefManager::getLastDailyRewardClaim() {
  return store().getInt(kLastDailyRewardClaim, 0);
}

void PrefManager::setDailyRewardClaimCount(std::int32_t count) {
  store().setInt(kDailyRewardClaimCount, count);
}
std::int32_t PrefManager::getDailyRewardClaimCount() {
  return store().getInt(kDailyRewardClaimCount, 0);
}

void PrefManager::setManStyle(const std::string& id) {
  store().setString(kManStyle, id);
}
std::string PrefManager::getManStyle() {
  return store().getString(kManStyle, kDefaultMan);
}

// An id must not contain a dot, because getUnlockedMan would read it back as two ids.
void PrefManager::unlockMan(const std::string& id) {
  // Whole ids are compared rather than searching the text, so with 0.12 stored, id 1 is not taken
  // for unlocked.
  for (const auto& unlocked : getUnlockedMan())
    if (unlocked == id) return;
  // The default stands in for a missing list, so unlocking 5 on a fresh store writes 0.5, meaning
  // the ids 0 and 5.
  store().setString(kUnlockedMans, store().getString(kUnlockedMans, kDefaultMan) + "." + id);
}

// For the text 0.3.7 the dots at positions 1 and 3 yield 0 and 3; the search from position 4 finds
// no dot, and the rest, 7, ends the list.
std::vector<std::string> PrefManager::getUnlockedMan() {
  std::string text = store().getString(kUnlockedMans, kDefaultMan);
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    if (dot == std::string::npos) {
      // The piece after the last dot is pushed even when empty, so the result has at least one
      // entry. A trailing dot leaves start equal to the text's size, which substr accepts.
      ids.push_back(text.substr(start));
      return ids;
    }
    ids.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

void PrefManager::setVideoWatchedCount(std::int32_t count) {
  store().setInt(kVideoWatchedCount, count);
}
std::int32_t PrefManager::getVideoWatchedCount() {
  return store().getInt(kVideoWatchedCount, 0);
}

void PrefManager::setHintUsed() {
  setFlag(kHintUsed);
}
bool PrefManager::isHintUsed() {
  return isFlagSet(kHintUsed);
}
void PrefManager::setHintDesShowed() {
  setFlag(kHintDesShowed);
}
bool PrefManager::isHintDesShowed() {
  return isFlagSet(kHintDesShowed);
}
void PrefManager::setLotteryUsed() {
  setFlag(kLotteryUsed);
}
bool PrefManager::isLotteryUsed() {
  return isFlagSet(kLotteryUsed);
}
void PrefManager::setWinHandShowed() {
  setFlag(kWinHandShowed);
}
bool PrefManager::isWinHandShowed() {
  return isFlagSet(kWinHandShowed);
}
void PrefManager::setPromoteManUnlocked() {
  setFlag(kPromoteManUnlocked);
}
bool PrefManager::isPromoteManUnlocked() {
  return isFlagSet(kPromoteManUnlocked);
}
void PrefManager::setSaleBoughted() {
  setFlag(kSaleBoughted);
}
bool PrefManager::isSaleBoughted() {
  // Compares with 1 instead of using isFlagSet, so another nonzero value does not count as a
  // purchase.
  return store().getInt(kSaleBoughted, 0) == 1;
}

void PrefManager::setLotteryCount(std::int32_t count) {
  store().setInt(kLotteryCount, count);
}
std::int32_t PrefManager::getLotteryCount() {
  return store().getInt(kLotteryCount, 0);
}

void PrefManager::setManPromoteBeginTime() {
  // A start already stored wins, so calling this again cannot move the beginning of the promotion
  // forward.
  if (getManPromoteBeginTime() != 0) return;
  store().setInt(kManPromoteBeginTime, Util::GetCurrentTime());
}
std::int32_t PrefManager::getManPromoteBeginTime() {
  return store().getInt(kManPromoteBeginTime, 0);
}

void PrefManager::setManPromoteShowCount(std::int32_t count) {
  store().setInt(kManPromoteShowCount, count);
}
std::int32_t PrefManager::getManPromoteShowCount() {
  return store().getInt(kManPromoteShowCount, 0);
}

void PrefManager::setLocalization(const std::string& lan) {
  store().setString(kLocalization, lan);
}
std::string PrefManager::getLocalizetion() {
  return store().getString(kLocalization, "");
}

void PrefManager::setCollectStarShowCount(std::int32_t count) {
  store().setInt(collectStarKey(), count);
}
std::int32_t PrefManager::getCollectStarShowCount() {
  return store().getInt(collectStarKey(), 0);
}

void PrefManager::setTimeGoldBeginTime() {
  writeTimeGold(Util::GetCurrentTimeInDouble());
}

double PrefManager::getTimeGoldBeginTime() {
  std::string text = store().getString(kTimeGoldBeginTime, "0");
  // The default text parses to 0.0 and returns here, so a period that was never started is neither
  // logged nor written.
  if (auto seconds = parseSeconds(text)) return *seconds;
  // The damaged text may hold any bytes, so logExcerpt keeps the message short and printable.
  engine::Log::error("PrefManager", "TimeGoldBeginTime " + logExcerpt(text) +
                                        " is not a number; the coin chest starts a new period");
  double now = Util::GetCurrentTimeInDouble();
  // The same value is stored and returned; its text parses back to exactly this double, so later
  // reads agree with this one.
  writeTimeGold(now);
  return now;
}
