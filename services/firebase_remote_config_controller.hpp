#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/singleton_mono.hpp"
#include "engine/object/delegate.hpp"
#include "platform/remote_config/remote_config_service.hpp"
#include "services/firebase_initializer.hpp"

struct FirebaseRemoteDefaultData {
  std::string key = {};
  std::string value = {};
};

// A configured action fired after a fetch when the remote value of `key` is `valueCheck`.
struct OnInitAction {
  std::string key = {};
  std::string valueCheck = {};
  engine::Multicast<void()> action = {};
};

// The services layer's remote configuration: a registry of defaults handed to the service once
// its app has started, one fetch per run without cache, activation, and typed reads.
class FirebaseRemoteConfigController : public SingletonMono<FirebaseRemoteConfigController> {
 public:
  static constexpr const char* KEY_REWARDED_COUNT = "rewarded_count_1";
  static constexpr const char* KEY_SESSION_LEGTH_TO_INVOKE_BONUS =
      "sessionLenghtToInvokeBonusMessage";
  static constexpr const char* KEY_IS_PART_OF_BONUS_EXPERIMENT = "isPartOfBonusExperiment";

  // Raised on the main thread after each successful fetch and activation.
  engine::Multicast<void()> onUpdated;
  std::optional<std::vector<FirebaseRemoteDefaultData>> defaultData = {};
  std::vector<OnInitAction> onUpdatedAct = {};
  platform::Defaults defaults = {};
  bool _isLog = false;

  bool isUpdated() const { return _isUpdated; }
  // The service has been handed the registry (its app started).
  bool isServiceStarted() const { return _isServiceStarted; }

  void start() override;
  void onDestroy() override;

  void InitializeFirebase();
  void AddDefault(const std::string& key, const std::string& value);
  void FetchDataAsync();
  void FetchComplete(platform::FetchOutcome outcome);
  void OnDataLoaded();
  void CallOnFetched();
  // T: std::string, std::int64_t, double, bool, std::int32_t; any other type answers the
  // value's source.
  template <class T>
  auto GetValue(const std::string& key) {
    platform::ConfigValue value = readValue(key);
    if constexpr (std::is_same_v<T, std::string>) {
      return value.stringValue;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return static_cast<std::int64_t>(value.longValue());
    } else if constexpr (std::is_same_v<T, double>) {
      return value.doubleValue();
    } else if constexpr (std::is_same_v<T, bool>) {
      return value.booleanValue();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      return parseInt32(value.stringValue);
    } else {
      return value.source;
    }
  }
  void DisplayData();
  void Log(std::string_view msg) const;

  // Decimal text as an int32; 0 when it does not parse whole or does not fit.
  static std::int32_t parseInt32(std::string_view text);

 private:
  void addBuiltInDefault(const std::string& key, platform::DefaultValue value);
  platform::ConfigValue readValue(const std::string& key);

  bool _isUpdated = false;
  bool _isServiceStarted = false;
  bool _isFetchStarted = false;
  // Kept to unsubscribe from the app's start even after the initializer is gone.
  std::shared_ptr<FirebaseInitializer::State> _initializer = {};
};
