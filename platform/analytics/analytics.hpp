#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One parameter of an analytics event: an integer, a number or a text.
struct AnalyticsParameter {
  std::string name = {};
  nlohmann::json value = {};
};

// The analytics service's readiness answer after its dependency check.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);
// "available", "missing", ...; unknown words read as UnavailableOther.
DependencyStatus dependencyStatusFromWord(const std::string& word);

// Well-known parameter names of the analytics service.
inline constexpr const char* kParameterItemId = "item_id";
inline constexpr const char* kParameterItemName = "item_name";

// The analytics service (events and its dependency check). A phone build binds the real SDK;
// the desktop writes JSON lines.
class Analytics {
 public:
  using DependencyCompletion = std::function<void(DependencyStatus)>;
  virtual ~Analytics();

  // The completion runs on a worker thread, never on the caller's.
  virtual void checkAndFixDependenciesAsync(DependencyCompletion done) = 0;
  virtual void logEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;

  static Analytics& current();
  static void install(std::unique_ptr<Analytics> analytics);
  static void uninstall();
};

// The social SDK's app activation and app events.
class SocialEvents {
 public:
  virtual ~SocialEvents();

  virtual bool isInitialized() const = 0;
  // The completion runs on the main thread once the SDK is ready.
  virtual void init(std::function<void()> done) = 0;
  virtual void activateApp() = 0;
  virtual void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const nlohmann::json& parameters) = 0;

  static SocialEvents& current();
  static void install(std::unique_ptr<SocialEvents> events);
  static void uninstall();
};

// The engine's own usage statistics (device data and event collection), off until switched on.
class EngineAnalytics {
 public:
  EngineAnalytics() = delete;
  static void setCollectionEnabled(bool enabled);
  static bool collectionEnabled();
};

}  // namespace platform
