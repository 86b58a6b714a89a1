/*
 * Drives one SDK banner view from creation to destruction. Initialize() subscribes to the SDK's
 * banner events, Load() schedules the creation of the view, and the loaded and failed events carry
 * the result back into the load status. Show() and Hide() go through the base class, with
 * _ShowAds() making the SDK call that displays the view. Without a valid identifier, these steps
 * stop before they reach the SDK.
 */
#include "ads/max_ads_banner_unit.hpp"

#include "ads/ad_networks_manager.hpp"

using platform::AdSdk;
using Self = MaxAdsBannerUnit;

// The SDK events were given a raw pointer to this unit, so it has to be taken out before the
// object goes.
MaxAdsBannerUnit::~MaxAdsBannerUnit() {
  unsubscribe();
}

AdSdk::BannerPosition MaxAdsBannerUnit::position() const {
  return adPosition == Position::Top ? AdSdk::BannerPosition::TopCenter
                                     : AdSdk::BannerPosition::BottomCenter;
}

void MaxAdsBannerUnit::Initialize(bool consent, AdNetworksManager* manager) {
  _unitName = "banner";
  if (!isIdentifierValid()) return;
  BannerAdUnit::Initialize(consent, manager);
  subscribe();
}

// Dropping the old registration first keeps a repeated Initialize() from handling each event
// twice.
void MaxAdsBannerUnit::subscribe() {
  unsubscribe();
  _sdk = &AdSdk::current();
  auto& e = _sdk->Banner;
  e.OnAdLoadedEvent.add(this, &Self::OnBannerAdLoadedEvent);
  e.OnAdLoadFailedEvent.add(this, &Self::OnBannerAdLoadFailedEvent);
  e.OnAdClickedEvent.add(this, &Self::OnBannerAdClickedEvent);
  e.OnAdExpandedEvent.add(this, &Self::OnBannerAdExpandedEvent);
  e.OnAdCollapsedEvent.add(this, &Self::OnBannerAdCollapsedEvent);
}

// If another SDK has become current, the stored pointer is dropped without being dereferenced.
void MaxAdsBannerUnit::unsubscribe() {
  if (!_sdk || _sdk != &AdSdk::current()) {
    _sdk = nullptr;
    return;
  }
  auto& e = _sdk->Banner;
  e.OnAdLoadedEvent.remove(this, &Self::OnBannerAdLoadedEvent);
  e.OnAdLoadFailedEvent.remove(this, &Self::OnBannerAdLoadFailedEvent);
  e.OnAdClickedEvent.remove(this, &Self::OnBannerAdClickedEvent);
  e.OnAdExpandedEvent.remove(this, &Self::OnBannerAdExpandedEvent);
  e.OnAdCollapsedEvent.remove(this, &Self::OnBannerAdCollapsedEvent);
  _sdk = nullptr;
}

void MaxAdsBannerUnit::Load() {
  // Only a fresh or failed banner goes on, so calls made while one is loading or loaded change
  // nothing.
  if (_loadStatus != LoadStatus::none && _loadStatus != LoadStatus::failed) return;
  AdNetworksManager* manager = caller();
  if (!isIdentifierValid() || !manager) {
    // A banner without identifier never learns its manager: there is nothing to load with.
    Log("No identifier - banner not loaded");
    return;
  }
  // A retry after a failed load still has the view of the earlier attempt, which must go before a
  // new one is created.
  if (_isBannerCreated) {
    AdSdk::current().destroyBanner(identifier);
    _isBannerCreated = false;
  }
  loadStatus(LoadStatus::none);
  if (_isBannerCreated || !isCanLoad()) return;
  // The delayed action captures a raw this and may run after the unit is destroyed; the expired
  // token then stops it from touching identifier or position().
  std::weak_ptr<bool> alive = aliveToken();
  manager->helper().ActionDelayedMaxDepends([this, alive] {
    if (!alive.expired()) AdSdk::current().createBanner(identifier, position());
  });
  loadStatus(LoadStatus::loading);
  // Set as soon as creation is scheduled, so it can be true before createBanner() has run.
  _isBannerCreated = true;
}

void MaxAdsBannerUnit::Show(bool isForced) {
  if (!isIdentifierValid() || !caller()) {
    Log("No identifier - banner not shown");
    return;
  }
  BannerAdUnit::Show(isForced);
}

void MaxAdsBannerUnit::_ShowAds() {
  if (!_placement.empty()) {
    // The placement is set before the banner is shown, since showBanner() takes only the
    // identifier.
    Log("Show banner, set placement " + _placement);
    AdSdk::current().setBannerPlacement(identifier, _placement);
  } else {
    Log("Show banner");
  }
  AdSdk::current().showBanner(identifier);
}

void MaxAdsBannerUnit::Hide() {
  if (!isIdentifierValid()) {
    Log("No identifier - nothing to hide");
    return;
  }
  BannerAdUnit::Hide();
  AdSdk::current().hideBanner(identifier);
}

void MaxAdsBannerUnit::_AdsNotShowedHandler() {
  Log("not showed!");
}

// The event carries the id of the banner it concerns, so other units' banners are filtered out
// here. The log line prints the status held before the change.
void MaxAdsBannerUnit::OnBannerAdLoadedEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  Log(std::string("Loaded ") + statusName(loadStatus()));
  loadStatus(LoadStatus::loaded);
}

void MaxAdsBannerUnit::OnBannerAdLoadFailedEvent(std::string id, AdSdk::ErrorInfo) {
  if (isOwnId(id)) OnLoadingFailed();
}

void MaxAdsBannerUnit::OnBannerAdClickedEvent(std::string id, AdSdk::AdInfo) {
  if (!isOwnId(id)) return;
  counterClick += 1;
  counterClickTotal(counterClickTotal() + 1);
  Log("click++  " + std::to_string(counterClick));
}

void MaxAdsBannerUnit::OnBannerAdExpandedEvent(std::string, AdSdk::AdInfo) {}
void MaxAdsBannerUnit::OnBannerAdCollapsedEvent(std::string, AdSdk::AdInfo) {}

// The view is destroyed by identifier whatever _isBannerCreated says; the flag is then cleared so
// that a later Load() does not destroy it again.
void MaxAdsBannerUnit::Dispose() {
  AdUnit::Dispose();
  unsubscribe();
  if (isIdentifierValid()) AdSdk::current().destroyBanner(identifier);
  _isBannerCreated = false;
}
