#include "economy/ads_control.hpp"

#include <cstdint>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"

namespace {
constexpr const char* kLog = "AdsControl";
constexpr const char* kAdsCounter = "AdsCounter";
}  // namespace

SPLASH_COMPONENT(AdsControl);

void AdsControl::awake() {
  // A reloaded first scene brings a second facade; the first one keeps serving.
  if (AdsControl* live = _instance.get(); live && live != this) {
    engine::destroy(gameObject());
    return;
  }
  _instance = this;
  ShowBanner();
  engine::SceneManager::dontDestroyOnLoad(gameObject().root());
}

void AdsControl::onDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void AdsControl::ShowBanner() {}

void AdsControl::HideBanner() {}

void AdsControl::showAds() {
  auto& store = engine::KeyValueStore::main();
  std::int32_t count = store.getInt(kAdsCounter, 0);
  if (count < 2) {
    store.setInt(kAdsCounter, count + 1);
    return;
  }
  engine::Log::info(kLog, "interstitial due; no ads layer in this build");
  store.setInt(kAdsCounter, 0);
}

bool AdsControl::GetRewardAvailable() {
  return false;
}

bool AdsControl::GetInterstitalAvailable() {
  return false;
}

bool AdsControl::showRewardVideo(const std::string& /*from*/) {
  return GetRewardAvailable();
}
