#pragma once

#include <string>
#include <vector>

// Where the rate-us prompt reports its steps. Stands in for the Firebase event logger until
// the analytics services exist: each event is written to the log and remembered for the run.
class RateUsAnalytics {
 public:
  RateUsAnalytics() = delete;
  static void SubmitCustomStats(const std::string& eventName);
  // The events reported in this run, oldest first.
  static std::vector<std::string>& reported();
};
