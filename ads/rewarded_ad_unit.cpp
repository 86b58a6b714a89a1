/*
 * Keeps the call-back and reward flag of a rewarded video and settles them once per show. The
 * Show() overloads all end in a forced show, and closing the video runs InvokeAndClear(), which
 * tells the call-back first and the OnRewardVideoWatched listeners after it.
 */
#include "ads/rewarded_ad_unit.hpp"

#include "engine/store/key_value_store.hpp"

void RewardedAdUnit::Initialize(bool consent, AdNetworksManager* manager) {
  _unitType = AdUnitType::rewarded_video;
  AdUnitDelayed::Initialize(consent, manager);
}

void RewardedAdUnit::Show() {
  AdUnitDelayed::Show(true);
}

// The argument is ignored, as a video the player asked for is not subject to pacing.
void RewardedAdUnit::Show(bool /*isForced*/) {
  _isRewarded = false;
  AdUnitDelayed::Show(true);
}

void RewardedAdUnit::Show(Watched onRewardVideoWatched, bool isForced) {
  _onRewardVideoWatchedCurrent = std::move(onRewardVideoWatched);
  Show(isForced);
}

void RewardedAdUnit::InvokeAndClear(bool isReward) {
  _isRewarded = isReward;
  InvokeAndClear();
}

void RewardedAdUnit::InvokeAndClear() {
  Log(std::string("!! InvokeAndClear  ") + adsBool(_isRewarded));
  bool rewarded = _isRewarded;
  // Cleared before the call: the game may start the next video from inside its call-back.
  Watched current = std::move(_onRewardVideoWatchedCurrent);
  _onRewardVideoWatchedCurrent = {};
  _isRewarded = false;
  // The call-back may destroy this unit, so the token is checked before any member is touched
  // again.
  std::weak_ptr<bool> alive = aliveToken();
  if (current) {
    Log("INVOKE ");
    current(rewarded);
    if (alive.expired()) return;
  }
  OnRewardVideoWatched(rewarded);
}

void RewardedAdUnit::_OnClosed() {
  InvokeAndClear();
  AdUnitDelayed::_OnClosed();
}

// Each call resets one reward counter: the stored total when isTotal is true, otherwise the one
// held in memory.
void RewardedAdUnit::CountersReset(bool isTotal) {
  AdUnitDelayed::CountersReset(isTotal);
  if (isTotal)
    engine::KeyValueStore::main().setInt(GetAdUnitPrefsIdentifier("rew"), 0);
  else
    counterReward = 0;
}

std::int32_t RewardedAdUnit::counterRewardTotal() const {
  return engine::KeyValueStore::main().getInt(GetAdUnitPrefsIdentifier("rew"), 0);
}

void RewardedAdUnit::counterRewardTotal(std::int32_t value) {
  engine::KeyValueStore::main().setInt(GetAdUnitPrefsIdentifier("rew"), value);
  Log("rew++  " + std::to_string(counterReward));
}
