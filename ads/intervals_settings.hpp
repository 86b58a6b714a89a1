#pragma once

#include <vector>

#include "ads/ad_unit.hpp"

// The pacing rules of one paced unit. Stand-in until pacing is built: every show is allowed and
// a cool-down is only logged.
struct IntervalsSetting {
  float delayBetweenAds = 0;
  float delayOnStart = 0;
};

struct IntervalsSettingRule {
  float afterMinutes = 0;
  IntervalsSetting setting = {};
};

class IntervalsSettings {
 public:
  IntervalsSetting intervals = {};
  std::vector<IntervalsSettingRule> intervalsCustom = {};

  void Init(AdNetworksManager* caller);
  IntervalsSetting GetCurrentRule() const;
  bool isAdsAllowed() const;
  void AddCooldown();
  // How many cool-downs were added; lets the order of a close be seen until the clock exists.
  int cooldownsAdded() const { return cooldownsAdded_; }

 private:
  CallerContainer c = {};
  int cooldownsAdded_ = 0;
};
