#pragma once

#include <memory>
#include <string>

#include "ads/ad_networks_helper.hpp"
#include "ads/ads_settings.hpp"
#include "ads/singleton_mono.hpp"
#include "ads/vantro_main_thread_dispatcher.hpp"
#include "platform/ads/ad_sdk.hpp"

// The single entry point of the ads layer. So far only what the units need of it: start-up of
// the SDK with the units' initialisation, the ads-enabled flag, the helper, the dispatcher, the
// logging switch and the default units. The game's show operations, pacing clock, overlay and
// spinner come with the ads manager proper.
class AdNetworksManager : public SingletonMono<AdNetworksManager> {
 public:
  static constexpr const char* kAdsEnabledKey = "VANTRO_ADS_ENABLED";

  std::shared_ptr<AdsSettings> settingsDefault = {};
  bool autoInitialize = false;
  bool IsInitialized = false;
  std::string adsEnabledPlayerPrefString = kAdsEnabledKey;
  bool _isLog = true;
  float _initTime = 0;
  engine::Multicast<void()> onPauseForAds;

  void AwakeSingleton() override;
  void onDestroy() override;

  // Starts the SDK; once it reports ready (and 0.1 s of real time later) the units initialise.
  void Initialize(std::shared_ptr<AdsSettings> settings, bool GDPRConsent);
  void Initialize(bool GDPRConsent) { Initialize(settingsDefault, GDPRConsent); }

  AdNetworksHelper& helper() { return _helper; }
  VantroMainThreadDispatcher& mainThreadDispatcher();
  bool isLog() const { return _isLog; }
  AdsSettings* adUnitsCurrent() const { return _adsSettingsToUse.get(); }

  bool AdsEnabled() const;
  void AdsEnabled(bool value);
  static bool AdsEnabledInStore(const std::string& key);

  MaxAdsBannerUnit* GetBanner(const std::string& name);
  MaxAdsInterstitialAdUnit* GetInterstitial(const std::string& name);
  MaxAdsRewardedAdUnit* GetRewardedVideo(const std::string& name);

  void TriggerPauseForAds();
  float secondsAfterInit() const;

 private:
  void OnMaxSdkInitialized(platform::AdSdk::SdkConfiguration configuration);
  void log(const std::string& line) const;

  AdNetworksHelper _helper = {};
  engine::Ref<VantroMainThreadDispatcher> _mainThreadDispatcher = {};
  std::shared_ptr<AdsSettings> _adsSettingsToUse = {};
  bool _gdprConcent = false;
  platform::AdSdk* _maxInitSubscribed = nullptr;
};
