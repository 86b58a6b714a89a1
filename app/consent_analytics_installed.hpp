#pragma once

#include <filesystem>

// The desktop stand-ins for the phone's consent plugin, analytics, social SDK and advertising
// identifier, installed for the run and removed after the scenes that use them are gone. The
// crash reporter is installed too, and reports an earlier run left are announced.
class ConsentAndAnalyticsInstalled {
 public:
  explicit ConsentAndAnalyticsInstalled(const std::filesystem::path& dataDir);
  ~ConsentAndAnalyticsInstalled();
  ConsentAndAnalyticsInstalled(const ConsentAndAnalyticsInstalled&) = delete;
  ConsentAndAnalyticsInstalled& operator=(const ConsentAndAnalyticsInstalled&) = delete;
};
