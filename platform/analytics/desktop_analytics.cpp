/*
 * Writes analytics events, social events and device statistics as JSON records, all shaped by
 * analyticsRecord and each kind of source appending to its own log object. The dependency check is
 * simulated from settings: a worker thread sleeps for the latency and then reports the status. The
 * destructor joins those workers, while the social SDK's readiness is instead posted to the main
 * thread.
 */
#include "platform/analytics/desktop_analytics.hpp"

#include <chrono>
#include <ctime>

#include "engine/net/main_thread.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

constexpr std::uintmax_t kDefaultFileLimit = 1024 * 1024;

std::string utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  // The broken-down time holds whole seconds only, so the milliseconds are taken separately:
  // 1234567 ms since the epoch leaves 567, printed as ".567Z".
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[40];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms.count()));
  return out;
}

}  // namespace

nlohmann::json analyticsRecord(const std::string& service, const std::string& event,
                               nlohmann::json parameters) {
  // Each inner pair begins with a string, which is what makes the JSON library build an object
  // here rather than an array.
  return {{"time", utcNow()},
          {"service", service},
          {"event", event},
          {"parameters", std::move(parameters)}};
}

std::uintmax_t analyticsFileLimit() {
  int limit = Settings::getInt("analytics.max_file_bytes", static_cast<int>(kDefaultFileLimit));
  // Zero and negative settings fall back to 1 MiB; cast to the unsigned type, -1 would become an
  // enormous limit.
  return limit > 0 ? static_cast<std::uintmax_t>(limit) : kDefaultFileLimit;
}

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& dataDir)
    : log_(dataDir / kFileName, analyticsFileLimit()) {}

// Blocks until each worker has run its completion. A completion must therefore not destroy this
// service, as its thread would be joining itself.
DesktopAnalytics::~DesktopAnalytics() {
  std::lock_guard guard(workersLock_);
  for (auto& w : workers_)
    if (w.joinable()) w.join();
}

void DesktopAnalytics::checkAndFixDependenciesAsync(DependencyCompletion done) {
  // The settings are read on the caller's thread and copied into the worker, which uses nothing of
  // this object. A latency of zero or less skips the sleep, but the completion still runs on the
  // worker.
  DependencyStatus status = dependencyStatusFromWord(
      Settings::getString("analytics.firebase.dependency_status", "available"));
  float latency = Settings::getFloat("analytics.firebase.check_latency", 0.05f);
  std::lock_guard guard(workersLock_);
  workers_.emplace_back([done = std::move(done), status, latency] {
    if (latency > 0) std::this_thread::sleep_for(std::chrono::duration<float>(latency));
    if (done) done(status);
  });
}

void DesktopAnalytics::logEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
  // Starting from an explicit object makes an event without parameters record {} rather than null.
  // When a name occurs twice, the later value wins.
  nlohmann::json params = nlohmann::json::object();
  for (const auto& p : parameters)
    params[p.name] = p.value;
  log_.append(analyticsRecord("firebase", name, std::move(params)));
}

// Needs no installed service: it opens a log of its own in the persistent data directory for this
// one record.
void DesktopAnalytics::noteDeviceStatistics() {
  JsonLinesLog engineLog(engine::Application::persistentDataPath() / kEngineFileName,
                         analyticsFileLimit());
  engineLog.append(analyticsRecord("engine", "device_statistics",
                                   {{"platform", engine::Application::platformName()},
                                    {"language", engine::Application::systemLanguage()}}));
}

DesktopSocialEvents::DesktopSocialEvents(const std::filesystem::path& dataDir)
    : log_(dataDir / kFileName, analyticsFileLimit()) {}

void DesktopSocialEvents::init(std::function<void()> done) {
  // The closure holds this, so the object must still exist when the main thread runs it. The flag
  // is set first, so the completion already finds it true.
  engine::MainThread::post([this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

void DesktopSocialEvents::activateApp() {
  ++activations_;
  log_.append(analyticsRecord("facebook", "fb_mobile_activate_app", nlohmann::json::object()));
}

void DesktopSocialEvents::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                      const nlohmann::json& parameters) {
  // Anything but an object, such as null or an array, is replaced by an empty object, because
  // assigning a named key to an array would throw. A given value to sum overwrites a parameter of
  // the same key.
  nlohmann::json params = parameters.is_object() ? parameters : nlohmann::json::object();
  if (valueToSum) params["_valueToSum"] = *valueToSum;
  log_.append(analyticsRecord("facebook", name, std::move(params)));
}

}  // namespace platform
