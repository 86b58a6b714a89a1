/*
 * Gives callers an analytics service and a social SDK that can be called at any time: current()
 * answers the installed object, or a fallback that does no work when the slot is empty. It also
 * translates dependency statuses to names and from setting words, and holds the switch for the
 * engine's own statistics. Turning that switch from off to on writes a device record through
 * DesktopAnalytics.
 */
#include "platform/analytics/analytics.hpp"

#include <atomic>

#include "engine/system/log.hpp"
#include "platform/analytics/desktop_analytics.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "Analytics";

// Until one is installed: every call is logged and dropped; nothing is ever ready.
class NoAnalytics final : public Analytics {
 public:
  // The completion is dropped without being run, so nothing that waits for it goes on while no
  // service is installed.
  void checkAndFixDependenciesAsync(DependencyCompletion) override {
    engine::Log::warning(kLog, "Analytics: no analytics service installed; dependencies unchecked");
  }
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override {
    engine::Log::warning(kLog,
                         "Analytics: no analytics service installed; \"" + name + "\" dropped");
  }
};

class NoSocialEvents final : public SocialEvents {
 public:
  bool isInitialized() const override { return false; }
  // As with the dependency check above, the completion is not run and isInitialized stays false.
  void init(std::function<void()>) override {
    engine::Log::warning(kLog, "Analytics: no social SDK installed");
  }
  void activateApp() override {}
  void logAppEvent(const std::string&, std::optional<float>, const nlohmann::json&) override {}
};

// The slot is built on first use, so code running during static initialisation already finds it
// constructed.
std::unique_ptr<Analytics>& installedAnalytics() {
  static std::unique_ptr<Analytics> a;
  return a;
}

std::unique_ptr<SocialEvents>& installedSocial() {
  static std::unique_ptr<SocialEvents> s;
  return s;
}

std::atomic<bool> engineCollection{false};

struct StatusName {
  DependencyStatus status;
  const char* name;
  const char* word;
};
// One row for each status: the name is for output, the word is what the setting holds. A status
// added to the enum needs a row here, or it is named "UnavailableOther".
constexpr StatusName kStatuses[] = {
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "disabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid", "invalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "missing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission", "permission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired", "update_required"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "other"},
};

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
  for (const auto& s : kStatuses)
    if (s.status == status) return s.name;
  return "UnavailableOther";
}

// The match is exact and case-sensitive: "missing" gives UnavailableMissing, while "Missing" or an
// empty word gives UnavailableOther.
DependencyStatus dependencyStatusFromWord(const std::string& word) {
  for (const auto& s : kStatuses)
    if (word == s.word) return s.status;
  return DependencyStatus::UnavailableOther;
}

Analytics::~Analytics() = default;
SocialEvents::~SocialEvents() = default;

Analytics& Analytics::current() {
  static NoAnalytics none;
  auto& a = installedAnalytics();
  return a ? *a : static_cast<Analytics&>(none);
}

// The previous service is destroyed here, which ends references taken from current(). When it is a
// DesktopAnalytics, this call and uninstall block until its worker threads have finished.
void Analytics::install(std::unique_ptr<Analytics> analytics) {
  installedAnalytics() = std::move(analytics);
}

void Analytics::uninstall() {
  installedAnalytics().reset();
}

SocialEvents& SocialEvents::current() {
  static NoSocialEvents none;
  auto& s = installedSocial();
  return s ? *s : static_cast<SocialEvents&>(none);
}

void SocialEvents::install(std::unique_ptr<SocialEvents> events) {
  installedSocial() = std::move(events);
}

void SocialEvents::uninstall() {
  installedSocial().reset();
}

void EngineAnalytics::setCollectionEnabled(bool enabled) {
  // The exchange reads the old value and sets the new one in a single atomic step, so of two
  // threads switching on together only one sees the change. Calls with true, true, false, true
  // write two device records, at the first and the last.
  bool was = engineCollection.exchange(enabled);
  if (was != enabled)
    engine::Log::info(
        kLog, std::string("Analytics: engine statistics collection ") + (enabled ? "on" : "off"));
  if (enabled && !was) DesktopAnalytics::noteDeviceStatistics();
}

bool EngineAnalytics::collectionEnabled() {
  return engineCollection.load();
}

}  // namespace platform
