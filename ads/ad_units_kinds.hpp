/*
 * Binds the unit group template to the banner, interstitial and rewarded units, and adds a reward
 * total for the last.
 */
#pragma once

#include "ads/ad_units.hpp"
#include "ads/max_ads_banner_unit.hpp"
#include "ads/max_ads_interstitial_ad_unit.hpp"
#include "ads/max_ads_rewarded_ad_unit.hpp"

class AdUnitsBanners : public AdUnits<MaxAdsBannerUnit> {
 public:
  using AdUnits::AdUnits;
};

class AdUnitsInterstitials : public AdUnits<MaxAdsInterstitialAdUnit> {
 public:
  using AdUnits::AdUnits;
};

class AdUnitsRewardeds : public AdUnits<MaxAdsRewardedAdUnit> {
 public:
  using AdUnits::AdUnits;
  // Kept out of the template because it needs counterReward from the unit type.
  std::int32_t countersReward() const {
    return sum([](const MaxAdsRewardedAdUnit& u) { return u.counterReward; });
  }
};
