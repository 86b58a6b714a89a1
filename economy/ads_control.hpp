#pragma once

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"

// The game's one door to the ads layer: banner, interstitial requests, rewarded videos and the
// announcement of an earned reward. No ads layer is bound in this build yet: the banner calls
// do nothing, no video or interstitial is ever ready, and the interstitial request only keeps
// its count.
class AdsControl : public engine::Behaviour {
 public:
  static inline engine::Ref<AdsControl> _instance = {};
  // The live facade, or null before the first scene made one (it is never made lazily).
  static AdsControl* Instance() { return _instance.get(); }

  // The source of the video whose reward was earned.
  engine::Multicast<void(const std::string&)> onRewardVideoComplete;
  // After every rewarded video, rewarded or not.
  engine::Multicast<void(const std::string&)> onRewardVideoClose;

  static void ShowBanner();
  static void HideBanner();
  // The interstitial request: every third one would be passed to the ads layer; the count
  // ("AdsCounter") persists across runs.
  static void showAds();
  static bool GetRewardAvailable();
  static bool GetInterstitalAvailable();
  // Answers whether a video was started; without a ready video nothing happens.
  bool showRewardVideo(const std::string& from);

  void awake() override;
  void onDestroy() override;
};
