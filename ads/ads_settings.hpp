#pragma once

#include "ads/ad_units_kinds.hpp"

// Every configured unit the manager works with.
class AdsSettings {
 public:
  AdUnitsBanners& bannerUnits() { return _bannerUnits; }
  AdUnitsInterstitials& interstitialUnits() { return _interstitialUnits; }
  AdUnitsRewardeds& rewardedVideoUnits() { return _rewardedVideoUnits; }

  void Initialize(bool GDPRConcent, AdNetworksManager* caller) {
    _bannerUnits.Initialize(GDPRConcent, caller);
    _interstitialUnits.Initialize(GDPRConcent, caller);
    _rewardedVideoUnits.Initialize(GDPRConcent, caller);
  }
  void Dispose() {
    _bannerUnits.Dispose();
    _interstitialUnits.Dispose();
    _rewardedVideoUnits.Dispose();
  }
  bool isNotReadyDebug() const { return _isDebug; }
  void isNotReadyDebug(bool value) {
    _isDebug = value;
    _bannerUnits.isNotReadyDebug(value);
    _interstitialUnits.isNotReadyDebug(value);
    _rewardedVideoUnits.isNotReadyDebug(value);
  }

 private:
  AdUnitsBanners _bannerUnits = {};
  AdUnitsInterstitials _interstitialUnits = {};
  AdUnitsRewardeds _rewardedVideoUnits = {};
  bool _isDebug = false;
};
