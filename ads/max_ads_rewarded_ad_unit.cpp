/*
 * Loads and shows one SDK rewarded video and reports to the game whether the reward was earned.
 * Displaying the video clears the reward flag, the reward event sets it, and the hidden event
 * passes it to the call-back through _OnClosed(). A video that fails to display, or whose show
 * gets no answer in time, reports false by way of failedToDisplay(). A unit without identifier
 * hands the request and its call-back to the default unit.
 */
#include "ads/max_ads_rewarded_ad_unit.hpp"

#include "ads/ad_networks_manager.hpp"

using platform::AdSdk;
using Self = MaxAdsRewardedAdUnit;

MaxAdsRewardedAdUnit::~MaxAdsRewardedAdUnit() {
  unsubscribe();
}

void MaxAdsRewardedAdUnit::Initialize(bool consent, AdNetworksManager* manager) {
  _unitName = "rewarded";
  RewardedAdUnit::Initialize(consent, manager);
  if (isIdentifierValid())
    subscribe();
  else
    Log("No identifier - skip");
}

// Any earlier registration is removed first; a reward or close handled twice would upset the
// counters and the call-back.
void MaxAdsRewardedAdUnit::subscribe() {
  unsubscribe();
  _sdk = &AdSdk::current();
  auto& e = _sdk->Rewarded;
  e.OnAdLoadedEvent.add(this, &Self::OnRewardedAdLoadedEvent);
  e.OnAdLoadFailedEvent.add(this, &Self::OnRewardedAdLoadFailedEvent);
  e.OnAdDisplayedEvent.add(this, &Self::OnRewardedAdDisplayedEvent);
  e.OnAdReceivedRewardEvent.add(this, &Self::OnRewardedAdReceivedRewardEvent);
  e.OnAdDisplayFailedEvent.add(this, &Self::OnRewardedAdFailedToDisplayEvent);
  e.OnAdHiddenEvent.add(this, &Self::OnRewardedAdHiddenEvent);
  e.OnAdClickedEvent.add(this, &Self::OnRewardedAdClickedEvent);
}

// Handlers are removed only while the SDK they were added to is still current; otherwise the
// pointer is just forgotten.
void MaxAdsRewardedAdUnit::unsubscribe() {
  if (!_sdk || _sdk != &AdSdk::current()) {
    _sdk = nullptr;
    return;
  }
  auto& e = _sdk->Rewarded;
  e.OnAdLoadedEvent.remove(this, &Self::OnRewardedAdLoadedEvent);
  e.OnAdLoadFailedEvent.remove(this, &Self::OnRewardedAdLoadFailedEvent);
  e.OnAdDisplayedEvent.remove(this, &Self::OnRewardedAdDisplayedEvent);
  e.OnAdReceivedRewardEvent.remove(this, &Self::OnRewardedAdReceivedRewardEvent);
  e.OnAdDisplayFailedEvent.remove(this, &Self::OnRewardedAdFailedToDisplayEvent);
  e.OnAdHiddenEvent.remove(this, &Self::OnRewardedAdHiddenEvent);
  e.OnAdClickedEvent.remove(this, &Self::OnRewardedAdClickedEvent);
  _sdk = nullptr;
}

void MaxAdsRewardedAdUnit::Load() {
  if (!isCanLoad()) return;
  AdNetworksManager* manager = caller();
  if (!manager) {
    Log("No manager - not loaded");
    return;
  }
  AdSdk::current().loadRewardedAd(identifier);
  loadStatus(LoadStatus::loading);
  // The action keeps only a weak token, which neither prolongs the unit's life nor lets the call
  // run on a destroyed one.
  std::weak_ptr<bool> alive = aliveToken();
  manager->helper().ActionDelayedMaxDepends([this, alive] {
    if (!alive.expired()) AdSdk::current().loadRewardedAd(identifier);
  });
}

void MaxAdsRewardedAdUnit::Show(Watched onRewardVideoWatched, bool isForced) {
  if (isIdentifierValid()) {
    // Stored before Show(isForced), which resets the reward flag but leaves the call-back in
    // place.
    _onRewardVideoWatchedCurrent = std::move(onRewardVideoWatched);
    Show(isForced);
    return;
  }
  Log("(default_identifier) check only intervals...");
  if (!IsShowAllowed()) {
    Log("(default_identifier) dismissed by intervals");
    return;
  }
  // The cast also gives null for a default unit that is not a rewarded one.
  auto* fallback = dynamic_cast<RewardedAdUnit*>(GetDefaultUnitSameType());
  if (!fallback || fallback == this || !fallback->isIdentifierValid()) {
    // Showing the default unit would come back here without end; the game hears "not watched".
    Log("(default_identifier) no default unit with an identifier - skip");
    if (onRewardVideoWatched) onRewardVideoWatched(false);
    return;
  }
  Log("(default_identifier) intervals is OK - show default ads");
  // The call-back moves along with the request, so the game hears the result of the video that
  // really plays.
  fallback->Show(std::move(onRewardVideoWatched), isForced);
}

void MaxAdsRewardedAdUnit::_ShowAds() {
  if (AdNetworksManager* manager = caller()) manager->TriggerPauseForAds();
  if (_placement.empty())
    Log("Show rewarded");
  else
    Log("Show rewarded with placement " + _placement);
  // The placement is passed even when empty; only the log line tells the two cases apart.
  AdSdk::current().showRewardedAd(identifier, _placement);
  // If the SDK stays silent, failedToDisplay() still gives the waiting call-back its answer.
  startShowWatchdog([this] { failedToDisplay(); });
}

// The show was turned down before any video played, so the call-back is answered with false and
// released.
void MaxAdsRewardedAdUnit::_AdsNotShowedHandler() {
  Log("Not showed! OnReward(false)");
  InvokeAndClear(false);
}

void MaxAdsRewardedAdUnit::OnRewardedAdLoadedEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  Log("OnRewardedAdLoadedEvent");
  OnLoaded();
}

void MaxAdsRewardedAdUnit::OnRewardedAdLoadFailedEvent(std::string id, AdSdk::ErrorInfo) {
  if (!isOwnId(id)) return;
  Log("OnRewardedAdLoadFailedEvent");
  OnLoadingFailed();
}

void MaxAdsRewardedAdUnit::OnRewardedAdDisplayedEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  showAnswered();
  Log("OnRewardedAdDisplayedEvent");
  // Counts displays, not granted rewards: a video closed early is included. It goes up before the
  // total because the setter of the total logs it.
  counterReward += 1;
  counterRewardTotal(counterRewardTotal() + 1);
  _isRewarded = false;
}

void MaxAdsRewardedAdUnit::OnRewardedAdReceivedRewardEvent(std::string id, AdSdk::Reward,
                                                           AdSdk::AdInfo) {
  bool own = isOwnId(id);
  Log("Rewarded " + id + "  " + identifier + " " + adsBool(own));
  // Only noted here. The call-back waits for the hidden event, so the game is not called while the
  // video is still on screen.
  if (own) _isRewarded = true;
}

// Shared by the SDK's failure event and the watchdog. The flag is cleared first, because
// InvokeAndClear() reports whatever it holds.
void MaxAdsRewardedAdUnit::failedToDisplay() {
  Log("OnRewardedAdFailedToDisplayEvent");
  _isRewarded = false;
  InvokeAndClear();
  OnShowFailed();
}

void MaxAdsRewardedAdUnit::OnRewardedAdFailedToDisplayEvent(std::string id, AdSdk::ErrorInfo,
                                                            AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  showAnswered();
  failedToDisplay();
}

void MaxAdsRewardedAdUnit::OnRewardedAdHiddenEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  showAnswered();
  Log("OnRewardedAdHiddenEvent");
  // Ends in RewardedAdUnit::_OnClosed(), which reports the reward flag before the base class
  // handles the close.
  _OnClosed();
}

void MaxAdsRewardedAdUnit::OnRewardedAdClickedEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  counterClick += 1;
  counterClickTotal(counterClickTotal() + 1);
}

void MaxAdsRewardedAdUnit::Dispose() {
  AdUnit::Dispose();
  unsubscribe();
}
