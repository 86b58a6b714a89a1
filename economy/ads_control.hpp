#pragma once

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"

// The game's one door to the ads layer: the banner, the interstitial request (every third one
// reaches the ads layer), rewarded videos by source with the announcement of an earned reward,
// ads removed after the purchase, and the store page for rating. Rewards are not granted here:
// every screen that offers a video listens to onRewardVideoComplete for its own source.
class AdsControl : public engine::Behaviour {
 public:
  static constexpr const char* kAdsCounter = "AdsCounter";

  static inline engine::Ref<AdsControl> _instance = {};
  // The live facade, or null before the first scene made one (it is never made lazily).
  static AdsControl* Instance() { return _instance.get(); }

  // The source of the video whose reward was earned.
  engine::Multicast<void(const std::string&)> onRewardVideoComplete;
  // After every rewarded video, rewarded or not.
  engine::Multicast<void(const std::string&)> onRewardVideoClose;

  static bool isAdsRemoved();
  // After the remove-ads purchase: no banner or interstitial again; videos stay.
  static void setAdsRemoved();
  static void ShowBanner();
  static void HideBanner();
  // The interstitial request; the count ("AdsCounter") persists across runs.
  static void showAds();
  static bool GetRewardAvailable();
  static bool GetInterstitalAvailable();
  // Answers whether a video was started; without a ready video nothing happens.
  bool showRewardVideo(const std::string& from);
  // The store's page of this game (platform::storePageAddress: the settings store.host,
  // store.package).
  static void RateMyGame();
  static std::string storeDetailsAddress();

  void awake() override;
  void onDestroy() override;

 private:
  void onRewardVideoWatched(bool rewarded);

  std::string videoFrom = {};
};
