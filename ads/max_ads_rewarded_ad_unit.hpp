#pragma once

#include "ads/rewarded_ad_unit.hpp"
#include "platform/ads/ad_sdk.hpp"

// A rewarded video of the ad SDK. Its call-back gets true only when the SDK granted the reward
// for this unit between the display and the close.
class MaxAdsRewardedAdUnit : public RewardedAdUnit {
 public:
  using RewardedAdUnit::RewardedAdUnit;
  using RewardedAdUnit::Show;
  ~MaxAdsRewardedAdUnit() override;

  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  void Load() override;
  void Show(Watched onRewardVideoWatched, bool isForced) override;
  void Dispose() override;

 protected:
  void _ShowAds() override;
  void _AdsNotShowedHandler() override;

 private:
  void subscribe();
  void unsubscribe();
  void failedToDisplay();
  void OnRewardedAdLoadedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnRewardedAdLoadFailedEvent(std::string id, platform::AdSdk::ErrorInfo);
  void OnRewardedAdDisplayedEvent(std::string id, platform::AdSdk::AdInfo);
  void OnRewardedAdReceivedRewardEvent(std::string id, platform::AdSdk::Reward,
                                       platform::AdSdk::AdInfo);
  void OnRewardedAdFailedToDisplayEvent(std::string id, platform::AdSdk::ErrorInfo,
                                        platform::AdSdk::AdInfo);
  void OnRewardedAdHiddenEvent(std::string id, platform::AdSdk::AdInfo);
  void OnRewardedAdClickedEvent(std::string id, platform::AdSdk::AdInfo);

  platform::AdSdk* _sdk = nullptr;
};
