#include "ads/intervals_settings.hpp"

#include "ads/ad_networks_manager.hpp"
#include "engine/system/log.hpp"

void IntervalsSettings::Init(AdNetworksManager* caller) {
  c = CallerContainer{caller};
}

IntervalsSetting IntervalsSettings::GetCurrentRule() const {
  return intervals;
}

bool IntervalsSettings::isAdsAllowed() const {
  return true;
}

void IntervalsSettings::AddCooldown() {
  ++cooldownsAdded_;
  if (auto* m = c.caller.get(); m && m->isLog())
    engine::Log::info("Ads", "#ADS: Add cooldown " + adsNumber(GetCurrentRule().delayBetweenAds));
}
