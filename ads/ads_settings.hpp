#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "ads/ad_units_kinds.hpp"

// Every configured unit the manager works with. The game's configuration is the resource
// "Ads/ads_settings" (see docs/ads.md); an overlay root can replace it.
class AdsSettings {
 public:
  static constexpr const char* kResource = "Ads/ads_settings";

  AdUnitsBanners& bannerUnits() { return _bannerUnits; }
  AdUnitsInterstitials& interstitialUnits() { return _interstitialUnits; }
  AdUnitsRewardeds& rewardedVideoUnits() { return _rewardedVideoUnits; }

  // Builds the units a JSON configuration names. What cannot be used is logged and left at the
  // unit's default; a text that is no JSON object gives units without identifiers.
  static std::shared_ptr<AdsSettings> FromJson(const nlohmann::json& config);
  static std::shared_ptr<AdsSettings> FromText(std::string_view text);
  // The configuration resource, or units without identifiers (logged) when it is missing.
  static std::shared_ptr<AdsSettings> LoadResource(std::string_view path = kResource);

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
