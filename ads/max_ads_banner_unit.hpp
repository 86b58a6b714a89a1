/*
 * Declares the banner unit that passes loading, showing and hiding to the SDK and receives the
 * results as events. The private handlers are registered by subscribe() and stay so until
 * unsubscribe().
 */
#pragma once

#include "ads/banner_ad_unit.hpp"
#include "platform/ads/ad_sdk.hpp"

// A banner of the ad SDK. It is not paced; the SDK holds one banner view per unit.
class MaxAdsBannerUnit : public BannerAdUnit {
 public:
  using BannerAdUnit::BannerAdUnit;
  using BannerAdUnit::Show;
  ~MaxAdsBannerUnit() override;

  platform::AdSdk::BannerPosition position() const;
  bool isBannerCreated() const { return _isBannerCreated; }

  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  void Load() override;
  void Show(bool isForced) override;
  void Hide() override;
  void Dispose() override;

 protected:
  void _ShowAds() override;
  void _AdsNotShowedHandler() override;

 private:
  void subscribe();
  void unsubscribe();
  void OnBannerAdLoadedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnBannerAdLoadFailedEvent(std::string id, platform::AdSdk::ErrorInfo);
  void OnBannerAdClickedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnBannerAdExpandedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnBannerAdCollapsedEvent(std::string id, platform::AdSdk::AdInfo);

  // True from the scheduling of a creation until the view is destroyed.
  bool _isBannerCreated = false;
  // The SDK holding this unit's handlers, not owned; null while unsubscribed. It is compared with
  // the current SDK before use.
  platform::AdSdk* _sdk = nullptr;
};
