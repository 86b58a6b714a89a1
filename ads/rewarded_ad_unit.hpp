/*
 * Declares the common part of rewarded videos: a one-shot call-back per show, listeners that stay,
 * and reward counts in memory and in the key-value store.
 */
#pragma once

#include <functional>

#include "ads/ad_unit_delayed.hpp"

// A rewarded video: always shown as forced, and its call-back learns whether it was watched.
class RewardedAdUnit : public AdUnitDelayed {
 public:
  using AdUnitDelayed::AdUnitDelayed;
  using AdUnitDelayed::Show;
  using Watched = std::function<void(bool)>;

  // Raised after the one-shot call-back, with the same value.
  engine::Multicast<void(bool)> OnRewardVideoWatched;
  std::int32_t counterReward = 0;

  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  void Show() override;
  void Show(bool isForced) override;
  virtual void Show(Watched onRewardVideoWatched, bool isForced);
  void InvokeAndClear(bool isReward);
  void InvokeAndClear();
  void _OnClosed() override;
  void CountersReset(bool isTotal) override;

  std::int32_t counterRewardTotal() const;
  void counterRewardTotal(std::int32_t value);

 protected:
  // Emptied before it is called, so it runs at most once.
  Watched _onRewardVideoWatchedCurrent = {};
  bool _isRewarded = false;
};
