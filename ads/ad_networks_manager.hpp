#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_networks_helper.hpp"
#include "ads/ads_intervals.hpp"
#include "ads/ads_settings.hpp"
#include "ads/singleton_mono.hpp"
#include "ads/vantro_main_thread_dispatcher.hpp"
#include "platform/ads/ad_sdk.hpp"

// The single entry point of the ads layer: it starts the ad SDK with the user's consent,
// initialises the configured units once the SDK is ready, and offers the game interstitials,
// rewarded videos with a result call-back, the banner, readiness questions and ads switched
// off after a purchase. Its configuration comes from the settings "ads.*" (docs/ads.md) and
// the unit configuration resource (AdsSettings).
class AdNetworksManager : public SingletonMono<AdNetworksManager> {
 public:
  using Action = std::function<void()>;
  using Watched = std::function<void(bool)>;
  static constexpr const char* kAdsEnabledKey = "VANTRO_ADS_ENABLED";
  static constexpr const char* kOverlayName = "[_] BannerOverlay";

  // The unit configuration automatic initialisation uses; the resource when none is given.
  std::shared_ptr<AdsSettings> settingsDefault = {};
  // Ask for consent at creation and initialise with its answer.
  bool autoInitialize = true;
  // The SDK is ready and the units have been initialised.
  bool IsInitialized = false;
  std::string adsEnabledPlayerPrefString = kAdsEnabledKey;
  bool isShowBannerOverlay = true;
  bool isShowBannerOverlayAlways = true;
  bool _isLog = true;
  bool isMaxDebugging = false;
  float _initTime = 0;
  engine::Multicast<void()> onPauseForAds;

  // Asks for the user's consent to personalised ads and answers through the call-back. Consent
  // lives above the ads layer, so the game sets this; unset, the answer is "not asked".
  using ConsentAnswer = std::function<void(bool)>;
  static std::function<void(ConsentAnswer)>& consentQuestion();

  void AwakeSingleton() override;
  void onDestroy() override;

  // Starts the SDK; once it reports ready (and 0.1 s of real time later) the units initialise.
  void Initialize(std::shared_ptr<AdsSettings> settings, bool GDPRConsent);
  void Initialize(bool GDPRConsent);
  // Hides the banner and disposes of the units; a later Initialize starts them again.
  void Reset();
  engine::Routine WaitForInit(Action action);

  // What the game uses.
  void ShowInterstitial();
  void ShowInterstitial(const std::string& identifier);
  void ShowInterstitial(const std::string& identifier, const std::string& placement);
  void ShowInterstitial(Action onAdClosed);
  void ShowInterstitial(Action onAdClosed, const std::string& identifier);
  void ShowInterstitial(Action onAdClosed, const std::string& identifier,
                        const std::string& placement);
  void ShowInterstitial(bool isForced, const std::string& identifier);
  void ShowInterstitial(bool isForced, Action onAdClosed);
  void ShowInterstitial(bool isForced, Action onAdClosed, const std::string& identifier,
                        const std::string& placement);
  void ShowRewardedVideo(Watched onRewardVideoWatched, const std::string& identifier, bool isForced,
                         const std::string& placement);
  bool RewardedVideoLoaded(const std::string& name);
  bool IsRewardedVideoReady(const std::string& identifier) {
    return RewardedVideoLoaded(identifier);
  }
  bool IsInterstitialLoaded(const std::string& identifier);
  void ShowBanner(const std::string& unitName, const std::string& placement, bool isForced);
  void HideBanner();
  void DisableAds();

  bool IsBannerShowing();
  bool IsShowingInterstitial();
  bool IsShowingRewardedVideo();

  AdNetworksHelper& helper() { return _helper; }
  AdsIntervals* adsTime() { return _intervals.get(); }
  VantroMainThreadDispatcher& mainThreadDispatcher();
  bool isLog() const { return _isLog; }
  AdsSettings* adUnitsCurrent() const { return _adsSettingsToUse.get(); }
  bool isBlockLoading() const { return _isNotReadyDebug; }
  void isBlockLoading(bool value);
  bool _showBannerOverlayNow() const;
  void _showBannerOverlayNow(bool value);

  bool AdsEnabled() const;
  void AdsEnabled(bool value);
  static bool AdsEnabledInStore(const std::string& key);

  MaxAdsBannerUnit* GetBanner(const std::string& name);
  MaxAdsInterstitialAdUnit* GetInterstitial(const std::string& name);
  MaxAdsRewardedAdUnit* GetRewardedVideo(const std::string& name);
  MaxAdsBannerUnit* banner() { return GetBanner(""); }
  MaxAdsInterstitialAdUnit* interstitial() { return GetInterstitial(""); }
  MaxAdsRewardedAdUnit* rewardedVideo() { return GetRewardedVideo(""); }

  void TriggerPauseForAds();
  float secondsAfterInit() const;

 private:
  void _ShowInterstitial(Action onAdClosed, const std::string& identifier, bool isForced,
                         const std::string& placement);
  void OnMaxSdkInitialized(platform::AdSdk::SdkConfiguration configuration);
  void initUnits(std::uint64_t start);
  void onAdsConsent(bool consent);
  engine::Routine consentRoutine(std::uint64_t start, bool consent);
  engine::Routine startupRoutine(std::uint64_t start);
  void readConfiguration();
  void log(const std::string& line) const;

  AdNetworksHelper _helper = {};
  std::unique_ptr<AdsIntervals> _intervals = {};
  engine::Ref<VantroMainThreadDispatcher> _mainThreadDispatcher = {};
  engine::Ref<engine::GameObject> _bannerOverlay = {};
  std::shared_ptr<AdsSettings> _adsSettingsToUse = {};
  bool _gdprConcent = false;
  bool _isNotReadyDebug = false;
  bool _consentAsked = false;
  platform::AdSdk* _maxInitSubscribed = nullptr;
  // Tells one Initialize from the next, so a start-up still running for replaced settings
  // does not initialise the new ones early.
  std::uint64_t _start = 0;
};
