/*
 * Declares the interstitial unit that sends its load and show requests to the SDK and hears the
 * outcome through private event handlers. Its Show() overloads are overridden because a unit
 * without identifier must defer to the default unit.
 */
#pragma once

#include "ads/interstitial_ad_unit.hpp"
#include "platform/ads/ad_sdk.hpp"

// An interstitial of the ad SDK.
class MaxAdsInterstitialAdUnit : public InterstitialAdUnit {
 public:
  using InterstitialAdUnit::InterstitialAdUnit;
  using InterstitialAdUnit::Show;
  ~MaxAdsInterstitialAdUnit() override;

  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  void Load() override;
  // An unforced show with no call-back; one stored earlier is discarded.
  void Show() override;
  void Show(bool isForced) override;
  void Show(Action onClosed, bool isForced) override;
  void Dispose() override;

 protected:
  void _ShowAds() override;
  void _AdsNotShowedHandler() override;

 private:
  // The default unit a unit without identifier defers to; none when that would be itself.
  InterstitialAdUnit* defaultUnitToShow();
  void subscribe();
  void unsubscribe();
  void OnSdkInitialized(platform::AdSdk::SdkConfiguration);
  void OnAdLoadedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnAdLoadFailedEvent(std::string id, platform::AdSdk::ErrorInfo);
  void OnAdDisplayFailedEvent(std::string id, platform::AdSdk::ErrorInfo, platform::AdSdk::AdInfo);
  void OnAdDisplayedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnAdClickedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnAdHiddenEvent(std::string id, platform::AdSdk::AdInfo);

  // The SDK the handlers were added to, not owned. It is null until subscribe() and again after
  // unsubscribe().
  platform::AdSdk* _sdk = nullptr;
};
