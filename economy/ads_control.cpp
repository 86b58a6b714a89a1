/*
 * Passes the game's ad requests on to the ads manager, with one facade object kept across scenes.
 * Banner and availability calls are static and need only the manager; without one they do nothing
 * or answer false. A rewarded video needs the facade itself, which holds the source name from the
 * request until the result is announced. Whether ads are removed is a stored integer, read anew at
 * each check.
 */
#include "economy/ads_control.hpp"

#include <cstdint>

#include "ads/ad_networks_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/store_page.hpp"

namespace {
constexpr const char* kLog = "AdsControl";

AdNetworksManager* ads() {
  return AdNetworksManager::instance();
}

}  // namespace

SPLASH_COMPONENT(AdsControl);

void AdsControl::awake() {
  // A reloaded first scene brings a second facade; the first one keeps serving.
  if (AdsControl* live = _instance.get(); live && live != this) {
    engine::destroy(gameObject());
    return;
  }
  _instance = this;
  if (!isAdsRemoved()) ShowBanner();
  // The root is passed, so that the facade's parents outlive the scene along with it.
  engine::SceneManager::dontDestroyOnLoad(gameObject().root());
}

void AdsControl::onDestroy() {
  // A discarded duplicate is destroyed as well and must not clear the reference to the facade
  // still serving.
  if (_instance.get() == this) _instance.reset();
}

bool AdsControl::isAdsRemoved() {
  return !AdNetworksManager::AdsEnabledInStore(AdNetworksManager::kAdsEnabledKey);
}

void AdsControl::setAdsRemoved() {
  engine::KeyValueStore::main().setInt(AdNetworksManager::kAdsEnabledKey, 0);
  HideBanner();
}

void AdsControl::ShowBanner() {
  if (auto* m = ads()) m->ShowBanner("", "", false);
}

void AdsControl::HideBanner() {
  if (auto* m = ads()) m->HideBanner();
}

void AdsControl::showAds() {
  auto& store = engine::KeyValueStore::main();
  std::int32_t count = store.getInt(kAdsCounter, 0);
  // The stored count runs 0, 1, 2: two requests only raise it, and the third asks for an
  // interstitial and starts over at 0.
  if (count < 2) {
    store.setInt(kAdsCounter, count + 1);
    return;
  }
  if (!isAdsRemoved())
    if (auto* m = ads()) m->ShowInterstitial();
  // Reset even if ads are removed or there is no manager, so a request that showed nothing still
  // ends the round.
  store.setInt(kAdsCounter, 0);
}

bool AdsControl::GetRewardAvailable() {
  auto* m = ads();
  return m && m->RewardedVideoLoaded("");
}

bool AdsControl::GetInterstitalAvailable() {
  auto* m = ads();
  return m && m->IsInterstitialLoaded("");
}

bool AdsControl::showRewardVideo(const std::string& from) {
  // A true answer also means the manager exists, which the unchecked ads() call below relies on.
  if (!GetRewardAvailable()) return false;
  // Set before the request, so the name is in place even if the answer comes within the call.
  videoFrom = from;
  // The result may arrive after the facade is destroyed; the reference is then null and the result
  // is dropped.
  engine::Ref<AdsControl> self(this);
  ads()->ShowRewardedVideo(
      [self](bool rewarded) {
        if (AdsControl* facade = self.get()) facade->onRewardVideoWatched(rewarded);
      },
      "", false, "");
  return true;
}

void AdsControl::onRewardVideoWatched(bool rewarded) {
  // Copied: a listener may start the next video, which overwrites the source.
  std::string from = videoFrom;
  engine::Log::info(kLog,
                    "video from \"" + from + "\" " + (rewarded ? "rewarded" : "not rewarded"));
  // The reward is announced before the close, so a listener of both has its reward handled by the
  // time it hears of the close.
  if (rewarded && !onRewardVideoComplete.empty()) onRewardVideoComplete(from);
  if (!onRewardVideoClose.empty()) onRewardVideoClose(from);
}

std::string AdsControl::storeDetailsAddress() {
  return platform::storePageAddress();
}

void AdsControl::RateMyGame() {
  std::string address = storeDetailsAddress();
  if (!address.empty()) engine::Application::openURL(address);
}
