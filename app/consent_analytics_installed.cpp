/*
 * Sets up the crash reporter and four desktop services for as long as one object lives, keeping
 * their data under a single directory. The constructor hands each service over by unique_ptr, and
 * the destructor removes the four in reverse order, leaving the crash reporter alone.
 */
#include "app/consent_analytics_installed.hpp"

#include <memory>

#include "platform/analytics/advertising_id.hpp"
#include "platform/analytics/analytics.hpp"
#include "platform/analytics/crash_reporter.hpp"
#include "platform/analytics/desktop_analytics.hpp"
#include "platform/consent/consent_plugin.hpp"
#include "platform/consent/desktop_consent_plugin.hpp"

ConsentAndAnalyticsInstalled::ConsentAndAnalyticsInstalled(const std::filesystem::path& dataDir) {
  // Runs in every build, sanitizer ones included, and before this run's own reporter is installed.
  platform::CrashReporter::announcePendingReports(dataDir);
#if !defined(__SANITIZE_ADDRESS__)
  // A sanitizer build keeps the sanitizer's own fault report, which says far more.
  platform::CrashReporter::install(dataDir);
#endif
  platform::ConsentPlugin::install(std::make_unique<platform::DesktopConsentPlugin>(dataDir));
  platform::Analytics::install(std::make_unique<platform::DesktopAnalytics>(dataDir));
  platform::SocialEvents::install(std::make_unique<platform::DesktopSocialEvents>(dataDir));
  platform::AdvertisingId::install(std::make_unique<platform::DesktopAdvertisingId>(dataDir));
}

ConsentAndAnalyticsInstalled::~ConsentAndAnalyticsInstalled() {
  platform::AdvertisingId::uninstall();
  platform::SocialEvents::uninstall();
  platform::Analytics::uninstall();
  platform::ConsentPlugin::uninstall();
}
