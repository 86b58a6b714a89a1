/*
 * Holds back an ad until the pacing rules allow it, then shows it from behind a loading popup when
 * there is one. Show checks pacing first and loading second, and reports its own refusals through
 * _AdsNotShowedHandler. Closing the ad starts the cool-down that later IsShowAllowed calls read.
 */
#include "ads/ad_unit_delayed.hpp"

#include "ads/loading_screen_popup.hpp"

bool AdUnitDelayed::IsShowAllowed() const {
  return intervals.isAdsAllowed();
}

bool AdUnitDelayed::IsReady() const {
  return IsLoaded() && IsShowAllowed();
}

void AdUnitDelayed::Initialize(bool consent, AdNetworksManager* manager) {
  AdUnit::Initialize(consent, manager);
  intervals.Init(manager);
}

void AdUnitDelayed::Show(bool isForced) {
  if (!IsShowAllowed() && !isForced) {
    Log("Can't show (not allowed by delay)");
    _AdsNotShowedHandler();
    return;
  }
  LoadingScreenPopup* spinner = LoadingScreenPopup::instance();
  if (!spinner) {
    AdUnit::Show(isForced);
    return;
  }
  // A forced show goes to the popup even when nothing is loaded.
  if (isForced || IsLoaded()) {
    Log("Show with spinner...");
    std::weak_ptr<bool> alive = aliveToken();
    spinner->Show(
        this,
        [this, alive] {
          // The popup can call back after this unit is gone, so the token is tested before any
          // member is touched.
          if (alive.expired()) return;
          Log("SHOW AFTER spinner");
          loadStatus(LoadStatus::showing);
          _ShowAds();
        },
        [this, alive] {
          if (alive.expired()) return;
          Log("Can't show AFTER spinner");
          _AdsNotShowedHandler();
        });
    return;
  }
  Log("Can't show with spinner (not loaded)");
  _AdsNotShowedHandler();
}

void AdUnitDelayed::_OnClosed() {
  Log("_Closed! (add cooldown)");
  if (LoadingScreenPopup* spinner = LoadingScreenPopup::instance()) spinner->Hide();
  intervals.AddCooldown();
  AdUnit::_OnClosed();
}
