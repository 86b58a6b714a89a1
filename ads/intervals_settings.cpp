/*
 * Decides whether a paced ad may show now and starts the cool-down after one closes.
 * GetCurrentRule picks the delays by time since the first launch; isAdsAllowed and AddCooldown
 * apply them to the ads clock.
 */
#include "ads/intervals_settings.hpp"

#include "ads/ad_networks_manager.hpp"
#include "ads/ads_intervals.hpp"
#include "engine/system/log.hpp"

void IntervalsSettings::Init(AdNetworksManager* caller) {
  c = CallerContainer{caller};
}

// The manager's clock comes first; the shared instance serves units without a manager.
AdsIntervals* IntervalsSettings::adsTime() const {
  if (AdNetworksManager* m = c.caller.get()) return m->adsTime();
  return AdsIntervals::instance();
}

bool IntervalsSettings::isLog() const {
  AdNetworksManager* m = c.caller.get();
  return !m || m->isLog();
}

IntervalsSetting IntervalsSettings::GetCurrentRule() const {
  AdsIntervals* clock = AdsIntervals::instance();
  if (!clock) return intervals;
  double after = clock->secondsAfterFirstLaunch();
  const IntervalsSetting* current = &intervals;
  for (const auto& rule : intervalsCustom) {
    // The rules must be sorted by rising afterMinutes, as the search stops at the first one not
    // yet due. With rules at 10 and 60 minutes, 1800 seconds is past 600 but short of 3600, so the
    // 10-minute rule applies; before 600 seconds the base intervals do.
    if (after < static_cast<double>(rule.afterMinutes) * 60.0) break;
    current = &rule.setting;
  }
  return *current;
}

bool IntervalsSettings::isAdsAllowed() const {
  IntervalsSetting rule = GetCurrentRule();
  AdsIntervals* clock = adsTime();
  if (!clock) {
    // Without the clock there is nothing to pace by; the unit's own checks still apply.
    if (isLog()) engine::Log::info("Ads", "#ADS: cooldown check without a clock - allowed");
    return true;
  }
  bool canShow = clock->isCanShowAds();
  // Both clock calls can correct for a clock moved back, so both run before the results are
  // combined.
  double afterInit = clock->secondsAfterInit();
  if (isLog())
    engine::Log::info("Ads", std::string("#ADS: cooldown check = ") + adsBool(canShow) +
                                 " Aft init: " + adsNumber(afterInit) +
                                 " InitDelay: " + adsNumber(rule.delayOnStart));
  // Both limits must pass: with delayOnStart at 30, an ad is refused 12 seconds into the run even
  // if no cool-down is left, and allowed from exactly 30.
  return canShow && afterInit >= rule.delayOnStart;
}

void IntervalsSettings::AddCooldown() {
  // Counts the call even when there is no clock to start a cool-down on.
  ++cooldownsAdded_;
  float cooldown = GetCurrentRule().delayBetweenAds;
  if (AdsIntervals* clock = adsTime())
    clock->OnAdsWatch(cooldown);
  else if (isLog())
    engine::Log::info("Ads", "#ADS: Add cooldown " + adsNumber(cooldown) + " (no clock)");
}
