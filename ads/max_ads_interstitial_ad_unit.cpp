/*
 * Loads and shows one SDK interstitial and turns the SDK's events into the base class's loading,
 * closing and failure steps. A unit with an identifier goes through the base Show(), which leads
 * to _ShowAds(). A unit without one checks its own intervals and then hands the request to the
 * default unit of the same type. Each show starts a watchdog, which the displayed, failed and
 * hidden events answer.
 */
#include "ads/max_ads_interstitial_ad_unit.hpp"

#include "ads/ad_networks_manager.hpp"

using platform::AdSdk;
using Self = MaxAdsInterstitialAdUnit;

MaxAdsInterstitialAdUnit::~MaxAdsInterstitialAdUnit() {
  unsubscribe();
}

// The base class is initialized even without an identifier, because such a unit still has to check
// its intervals and find the default unit. Only the SDK events are skipped.
void MaxAdsInterstitialAdUnit::Initialize(bool consent, AdNetworksManager* manager) {
  _unitName = "interstitial";
  InterstitialAdUnit::Initialize(consent, manager);
  if (isIdentifierValid()) subscribe();
}

void MaxAdsInterstitialAdUnit::subscribe() {
  unsubscribe();
  _sdk = &AdSdk::current();
  _sdk->OnSdkInitializedEvent.add(this, &Self::OnSdkInitialized);
  auto& e = _sdk->Interstitial;
  e.OnAdLoadedEvent.add(this, &Self::OnAdLoadedEvent);
  e.OnAdLoadFailedEvent.add(this, &Self::OnAdLoadFailedEvent);
  e.OnAdDisplayFailedEvent.add(this, &Self::OnAdDisplayFailedEvent);
  e.OnAdDisplayedEvent.add(this, &Self::OnAdDisplayedEvent);
  e.OnAdClickedEvent.add(this, &Self::OnAdClickedEvent);
  e.OnAdHiddenEvent.add(this, &Self::OnAdHiddenEvent);
}

void MaxAdsInterstitialAdUnit::unsubscribe() {
  // Only from the SDK still installed: a replaced one has gone with its subscribers.
  if (!_sdk || _sdk != &AdSdk::current()) {
    _sdk = nullptr;
    return;
  }
  _sdk->OnSdkInitializedEvent.remove(this, &Self::OnSdkInitialized);
  auto& e = _sdk->Interstitial;
  e.OnAdLoadedEvent.remove(this, &Self::OnAdLoadedEvent);
  e.OnAdLoadFailedEvent.remove(this, &Self::OnAdLoadFailedEvent);
  e.OnAdDisplayFailedEvent.remove(this, &Self::OnAdDisplayFailedEvent);
  e.OnAdDisplayedEvent.remove(this, &Self::OnAdDisplayedEvent);
  e.OnAdClickedEvent.remove(this, &Self::OnAdClickedEvent);
  e.OnAdHiddenEvent.remove(this, &Self::OnAdHiddenEvent);
  _sdk = nullptr;
}

void MaxAdsInterstitialAdUnit::Load() {
  if (!isCanLoad()) return;
  AdNetworksManager* manager = caller();
  if (!manager) {
    Log("No manager - not loaded");
    return;
  }
  // The status changes before the request is scheduled, so the unit counts as loading during the
  // delay too.
  loadStatus(LoadStatus::loading);
  Log("LOAD Inter max");
  // Guards the raw this in the delayed action: once the unit is gone, the token has expired and
  // nothing is loaded.
  std::weak_ptr<bool> alive = aliveToken();
  manager->helper().ActionDelayedMaxDepends([this, alive] {
    if (!alive.expired()) AdSdk::current().loadInterstitial(identifier);
  });
}

// Yields null when the default unit is absent, is of another type, is this unit or has no
// identifier itself.
InterstitialAdUnit* MaxAdsInterstitialAdUnit::defaultUnitToShow() {
  auto* fallback = dynamic_cast<InterstitialAdUnit*>(GetDefaultUnitSameType());
  if (!fallback || fallback == this || !fallback->isIdentifierValid()) {
    // Showing the default unit would come back here without end.
    Log("(default_identifier) no default unit with an identifier - skip");
    return nullptr;
  }
  return fallback;
}

void MaxAdsInterstitialAdUnit::Show() {
  // Drops a call-back left by an earlier Show(onClosed, isForced), so that it is not taken for
  // this show's.
  _onClosedCurrent = {};
  Show(false);
}

void MaxAdsInterstitialAdUnit::Show(bool isForced) {
  if (isIdentifierValid()) {
    AdUnitDelayed::Show(isForced);
    return;
  }
  Log("(default_identifier) check only intervals...");
  // The intervals checked are those of this unit, not of the default unit that would be shown in
  // its place.
  if (!IsShowAllowed()) {
    Log("(default_identifier) dismissed by intervals");
    return;
  }
  if (auto* fallback = defaultUnitToShow()) {
    Log("(default_identifier) intervals is OK - show default ads");
    fallback->Show(isForced);
  }
}

void MaxAdsInterstitialAdUnit::Show(Action onClosed, bool isForced) {
  if (isIdentifierValid()) {
    // Stored before the show starts. The call below takes the bool overload because Show() without
    // arguments would clear it again.
    _onClosedCurrent = std::move(onClosed);
    Show(isForced);
    return;
  }
  Show(isForced);
}

void MaxAdsInterstitialAdUnit::_ShowAds() {
  // The pause is triggered before the SDK is asked to show the ad.
  if (AdNetworksManager* manager = caller()) manager->TriggerPauseForAds();
  if (_placement.empty()) {
    Log("Show interstitial");
    AdSdk::current().showInterstitial(identifier);
  } else {
    Log("Show interstitial with placement " + _placement);
    AdSdk::current().showInterstitial(identifier, _placement);
  }
  // Covers an SDK that never answers: the watchdog then takes the same path as a display failure.
  startShowWatchdog([this] { OnShowFailed(); });
}

void MaxAdsInterstitialAdUnit::_AdsNotShowedHandler() {
  Log("not showed!");
}

// Starts the first load once the SDK is ready, for units that subscribed before that.
void MaxAdsInterstitialAdUnit::OnSdkInitialized(AdSdk::SdkConfiguration) {
  Load();
}

void MaxAdsInterstitialAdUnit::OnAdLoadedEvent(std::string id, AdSdk::AdInfo) {
  if (isOwnId(id)) OnLoaded();
}

void MaxAdsInterstitialAdUnit::OnAdLoadFailedEvent(std::string id, AdSdk::ErrorInfo) {
  if (isOwnId(id)) OnLoadingFailed();
}

void MaxAdsInterstitialAdUnit::OnAdDisplayFailedEvent(std::string id, AdSdk::ErrorInfo,
                                                      AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  // The watchdog is answered first, since its own action is also OnShowFailed() and one show
  // should fail only once.
  showAnswered();
  OnShowFailed();
}

void MaxAdsInterstitialAdUnit::OnAdDisplayedEvent(std::string id, AdSdk::AdInfo) {
  if (isOwnId(id)) showAnswered();
}

void MaxAdsInterstitialAdUnit::OnAdClickedEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  counterClick += 1;
  counterClickTotal(counterClickTotal() + 1);
}

void MaxAdsInterstitialAdUnit::OnAdHiddenEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  // Hiding counts as an answer as well, in case no displayed event came before it.
  showAnswered();
  _OnClosed();
}

void MaxAdsInterstitialAdUnit::Dispose() {
  // Unsubscribing comes first, so no SDK event reaches the handlers while the base class disposes
  // of the unit.
  unsubscribe();
  AdUnit::Dispose();
}
