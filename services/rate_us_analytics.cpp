/*
 * Keeps the events in one function-local list built on first use; reported() returns the list
 * itself, not a copy.
 */
#include "services/rate_us_analytics.hpp"

#include "engine/system/log.hpp"

void RateUsAnalytics::SubmitCustomStats(const std::string& eventName) {
  engine::Log::info("FirebaseLogger", "FirebaseLogger: Submit firebase stats " + eventName);
  reported().push_back(eventName);
}

std::vector<std::string>& RateUsAnalytics::reported() {
  static std::vector<std::string> events;
  return events;
}
