#include "economy/ads_control.hpp"

#include <cctype>
#include <cstdint>

#include "ads/ad_networks_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"

namespace {
constexpr const char* kLog = "AdsControl";
constexpr const char* kStoreDefault = "https://play.google.com/store/apps/details";

AdNetworksManager* ads() {
  return AdNetworksManager::instance();
}

// Only letters, digits, dots and underscores make a package name; anything else would change
// the address it is put into.
bool isPackageName(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
  return true;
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
  engine::SceneManager::dontDestroyOnLoad(gameObject().root());
}

void AdsControl::onDestroy() {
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
  if (count < 2) {
    store.setInt(kAdsCounter, count + 1);
    return;
  }
  if (!isAdsRemoved())
    if (auto* m = ads()) m->ShowInterstitial();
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
  if (!GetRewardAvailable()) return false;
  videoFrom = from;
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
  if (rewarded && !onRewardVideoComplete.empty()) onRewardVideoComplete(from);
  if (!onRewardVideoClose.empty()) onRewardVideoClose(from);
}

std::string AdsControl::storeDetailsAddress() {
  std::string base = platform::Settings::getString("store.details_url", kStoreDefault);
  std::string id = engine::Application::identifier();
  if (!isPackageName(id)) {
    engine::Log::warning(kLog,
                         "application identifier is not a package name; store page not opened");
    return "";
  }
  return base + "?id=" + id;
}

void AdsControl::RateMyGame() {
  std::string address = storeDetailsAddress();
  if (!address.empty()) engine::Application::openURL(address);
}
