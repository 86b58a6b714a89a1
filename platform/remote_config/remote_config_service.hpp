#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Where a value came from: nothing registered (static), fetched and activated (remote), or the
// registered default.
enum class ValueSource { StaticValue, RemoteValue, DefaultValue };

struct ConfigValue {
  std::string stringValue = {};
  ValueSource source = ValueSource::StaticValue;

  // Text that is not a number reads as 0; "true", "1", "yes", "on" (any case) read as true.
  long long longValue() const;
  double doubleValue() const;
  bool booleanValue() const;
};

using DefaultValue = std::variant<std::string, bool>;
using Defaults = std::map<std::string, DefaultValue>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
  std::chrono::system_clock::time_point throttledEndTime = {};
  std::chrono::system_clock::time_point fetchTime = {};
};

// How the fetch task itself ended; what was fetched is in ConfigInfo.
enum class FetchOutcome { Completed, Faulted, Cancelled };

// The remote configuration service: registered defaults, a fetch of the remote values, their
// activation and reads by key. A key with no activated value answers its default.
class RemoteConfigService {
 public:
  using FetchDone = std::function<void(FetchOutcome)>;

  virtual ~RemoteConfigService() = default;

  virtual void SetDefaults(const Defaults& defaults) = 0;
  // `done` may be called on any thread, once, after the fetch ended.
  virtual void FetchAsync(std::chrono::seconds cacheExpiration, FetchDone done) = 0;
  virtual ConfigInfo Info() const = 0;
  // Makes the last fetched values the current ones; false when nothing new was fetched.
  virtual bool ActivateFetched() = 0;
  virtual ConfigValue GetValue(std::string_view key) const = 0;

  // The service in use; before install() one that has no remote values and fetches nothing.
  static RemoteConfigService& current();
  static void install(std::unique_ptr<RemoteConfigService> service);
  static void uninstall();
};

// Text of a default as the service answers it.
std::string defaultText(const DefaultValue& value);

}  // namespace platform
