#pragma once

#include <memory>
#include <string>

#include "ads/ad_networks_manager.hpp"
#include "ads/ads_settings.hpp"
#include "platform/ads/house_ad_network.hpp"
#include "tests/support/engine_fixture.hpp"

// A headless engine with the house-ad network installed and answering from settings the test
// chose before start(), and an ads manager whose units carry the ids below.
class AdsTest : public testing_support::EngineTest {
 protected:
  static constexpr const char* kBannerId = "house-banner-1";
  static constexpr const char* kInterstitialId = "house-inter-1";
  static constexpr const char* kRewardedId = "house-rewarded-1";

  void SetUp() override;
  void TearDown() override;

  // Installs the network, makes the manager and initialises the units; steps frames until they
  // are initialised (loading has begun).
  void start();
  // Steps frames until the unit reads the status, at most `limit` frames; answers whether it did.
  bool stepUntil(const AdUnit& unit, AdUnit::LoadStatus status, int limit = 600);
  bool stepUntil(const std::function<bool()>& done, int limit = 600);

  platform::HouseAdNetwork& network() { return *network_; }
  AdNetworksManager& manager() { return *manager_; }
  MaxAdsInterstitialAdUnit& interstitial() { return settings_->interstitialUnits().adUnit(); }
  MaxAdsRewardedAdUnit& rewarded() { return settings_->rewardedVideoUnits().adUnit(); }
  MaxAdsBannerUnit& banner() { return settings_->bannerUnits().adUnit(); }
  AdsSettings& settings() { return *settings_; }

  std::shared_ptr<AdsSettings> settings_;
  platform::HouseAdNetwork* network_ = nullptr;
  AdNetworksManager* manager_ = nullptr;
};
