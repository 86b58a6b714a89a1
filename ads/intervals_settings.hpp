#pragma once

#include <vector>

#include "ads/ad_unit.hpp"

class AdsIntervals;

struct IntervalsSetting {
  float delayBetweenAds = 0;  // seconds of cool-down after each closed paced ad
  float delayOnStart = 0;     // no paced ad within this many seconds after the run began
};

struct IntervalsSettingRule {
  float afterMinutes = 0;  // minutes since the first launch from which the rule applies
  IntervalsSetting setting = {};
};

// The pacing rules of one paced unit: a cool-down and a start-up delay that change with the
// time since the first launch. Rules are walked in order and the walk stops at the first one
// still ahead, so they belong in ascending order of afterMinutes.
class IntervalsSettings {
 public:
  IntervalsSetting intervals = {};
  std::vector<IntervalsSettingRule> intervalsCustom = {};

  void Init(AdNetworksManager* caller);
  AdsIntervals* adsTime() const;
  IntervalsSetting GetCurrentRule() const;
  bool isAdsAllowed() const;
  void AddCooldown();
  // How many cool-downs this unit added in the run.
  int cooldownsAdded() const { return cooldownsAdded_; }

 private:
  bool isLog() const;

  CallerContainer c = {};
  int cooldownsAdded_ = 0;
};
