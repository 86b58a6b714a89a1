/*
 * Provides the shared record of tunables and the count of days of use that selects the
 * interstitial interval. Instance() builds the record on first use, from built-in values overlaid
 * with the cached file. onUserEnter() advances a stored index at start-up, and
 * getInterstitialLevelInterval() reads the list at that index. Day and index live in the key-value
 * store, so they outlast both the run and a rebuilt record.
 */
#include "economy/remote_config.hpp"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/util.hpp"
#include "economy/file_helper.hpp"
#include "economy/path_helper.hpp"
#include "economy/remote_config_file.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"

namespace {

constexpr std::string_view kLog = "RemoteConfig";
constexpr std::string_view kDayKey = "InterstitialLevelInterval_day";
constexpr std::string_view kUseIndexKey = "InterstitialLevelInterval_useIndex";

std::unique_ptr<RemoteConfig>& shared() {
  static std::unique_ptr<RemoteConfig> config;
  return config;
}

}  // namespace

RemoteConfig* RemoteConfig::Instance() {
  if (!shared()) init();
  return shared().get();
}

void RemoteConfig::init() {
  auto config = std::make_unique<RemoteConfig>();
  const auto& file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
  if (auto text = FileHelper::readAllText(file)) {
    // A problem is only logged: the record is installed all the same, with whatever values it
    // holds by then.
    if (auto problem = applyRemoteConfigText(*config, *text); !problem.empty()) {
      engine::Log::warning(kLog, "RemoteConfig: " + file.string() + ": " + problem);
    }
    // What the cached file made of the tunables, for --verbose runs.
    engine::Log::info("Tunables", "Tunables from " + file.string() + ": " + config->describe());
  }
  // Installed only once it is filled, so Instance() does not hand out a half-read record. Calling
  // init() again destroys the old record, and pointers taken from it earlier become invalid.
  shared() = std::move(config);
}

std::string RemoteConfig::describe() const {
  // These keys match kTunables in remote_cache_files.cpp; a new tunable has to be added in both
  // places.
  nlohmann::json j = {
      {"interstitial_pause_interval", interstitial_pause_interval},
      {"interstitial_level_interval", interstitial_level_interval},
      {"interstitial_level_show", interstitial_level_show},
      {"banner_level_show", banner_level_show},
      {"interstitial_time_interval", interstitial_time_interval},
      {"hint_free_level", hint_free_level},
      {"hint_hand_level_max", hint_hand_level_max},
      {"promote_man_id", promote_man_id},
      {"promote_man_level", promote_man_level},
      {"fiveStarRateLevel", fiveStarRateLevel},
      {"collectStarShowCount", collectStarShowCount},
      {"freePrize_status", freePrize_status},
      {"timeGold_total", timeGold_total},
      {"timeGold_count", timeGold_count},
      {"interstitial_level_interval_new", interstitial_level_interval_new},
  };
  return j.dump();
}

void RemoteConfig::onUserEnter() {
  std::int32_t today = Util::GetCurrentTimeInDays();
  // From an empty store the index goes from -1 to 0 on the first start. Another start that day
  // leaves it at 0, and one three days later makes it 1, not 3.
  if (getInterstitialLevelIntervalDay() < today) {
    std::int32_t index = getInterstitialLevelIntervalUseIndex();
    // Stops at the largest value, since adding one more would overflow a signed integer.
    if (index < std::numeric_limits<std::int32_t>::max()) {
      setInterstitialLevelIntervalUseIndex(index + 1);
    }
  }
  setInterstitialLevelIntervalDay(today);
}

std::int32_t RemoteConfig::getInterstitialLevelInterval() {
  // An empty list would make `last` -1 and leave nothing to read, so the built-in list takes its
  // place.
  if (interstitial_level_interval_new.empty()) {
    interstitial_level_interval_new = RemoteConfig().interstitial_level_interval_new;
  }
  std::int32_t last = static_cast<std::int32_t>(interstitial_level_interval_new.size()) - 1;
  std::int32_t i = getInterstitialLevelIntervalUseIndex();
  // With the built-in seven entries, index 2 gives 4, and index 9 is cut to 6 and gives 3.
  if (i > last) i = last;
  // Before the first start-up has counted a day of use the index is still -1: that is day one.
  if (i < 0) i = 0;
  std::int32_t value = interstitial_level_interval_new[static_cast<std::size_t>(i)];
  engine::Log::error(kLog, "interstitial_level_interval_new:" + std::to_string(i) +
                               " value:" + std::to_string(value));
  return value;
}

std::int32_t RemoteConfig::getInterstitialLevelIntervalDay() {
  return engine::KeyValueStore::main().getInt(kDayKey, 0);
}

void RemoteConfig::setInterstitialLevelIntervalDay(std::int32_t day) {
  engine::KeyValueStore::main().setInt(kDayKey, day);
}

std::int32_t RemoteConfig::getInterstitialLevelIntervalUseIndex() {
  return engine::KeyValueStore::main().getInt(kUseIndexKey, -1);
}

void RemoteConfig::setInterstitialLevelIntervalUseIndex(std::int32_t index) {
  engine::KeyValueStore::main().setInt(kUseIndexKey, index);
}

void RemoteConfig::resetForTests() {
  shared().reset();
}
