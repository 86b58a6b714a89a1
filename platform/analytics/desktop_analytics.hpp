#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/analytics/analytics.hpp"
#include "platform/analytics/json_lines_log.hpp"

namespace platform {

// Analytics on the desktop: every event becomes one JSON line {"time", "service", "event",
// "parameters"} in "analytics_firebase.jsonl" of the data directory. The dependency check
// answers from the setting analytics.firebase.dependency_status on a worker thread.
class DesktopAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics_firebase.jsonl";
  static constexpr const char* kEngineFileName = "analytics_engine.jsonl";

  explicit DesktopAnalytics(const std::filesystem::path& dataDir);
  ~DesktopAnalytics() override;

  void checkAndFixDependenciesAsync(DependencyCompletion done) override;
  void logEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;

  JsonLinesLog& file() { return log_; }

  // One line of device statistics for the engine's own collection, once it is switched on.
  static void noteDeviceStatistics();

 private:
  JsonLinesLog log_;
  std::mutex workersLock_;
  std::vector<std::thread> workers_;
};

// The social SDK on the desktop: activations and app events as JSON lines in
// "analytics_facebook.jsonl". It starts uninitialised; init() completes at the next frame.
class DesktopSocialEvents final : public SocialEvents {
 public:
  static constexpr const char* kFileName = "analytics_facebook.jsonl";

  explicit DesktopSocialEvents(const std::filesystem::path& dataDir);

  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> done) override;
  void activateApp() override;
  void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const nlohmann::json& parameters) override;

  JsonLinesLog& file() { return log_; }
  int activations() const { return activations_; }

 private:
  JsonLinesLog log_;
  bool initialized_ = false;
  int activations_ = 0;
};

// A JSON-lines record as the desktop services write it.
nlohmann::json analyticsRecord(const std::string& service, const std::string& event,
                               nlohmann::json parameters);
// The size at which a file of records is rotated (setting analytics.max_file_bytes).
std::uintmax_t analyticsFileLimit();

}  // namespace platform
