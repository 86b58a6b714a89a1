#include "ads/ad_networks_manager.hpp"

#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

using platform::AdSdk;

namespace {

const char* consentStateName(AdSdk::ConsentDialogState state) {
  switch (state) {
    case AdSdk::ConsentDialogState::Unknown:
      return "Unknown";
    case AdSdk::ConsentDialogState::Applies:
      return "Applies";
    case AdSdk::ConsentDialogState::DoesNotApply:
      return "DoesNotApply";
  }
  return "Unknown";
}

}  // namespace

void AdNetworksManager::log(const std::string& line) const {
  if (_isLog) engine::Log::info("Ads", line);
}

void AdNetworksManager::AwakeSingleton() {
  log("#ADS: Awake Adnetworks");
  if (autoInitialize && !IsInitialized && settingsDefault) Initialize(settingsDefault, true);
}

void AdNetworksManager::onDestroy() {
  if (_maxInitSubscribed && _maxInitSubscribed == &AdSdk::current())
    _maxInitSubscribed->OnSdkInitializedEvent.remove(this, &AdNetworksManager::OnMaxSdkInitialized);
  _maxInitSubscribed = nullptr;
  SingletonMono::onDestroy();
}

void AdNetworksManager::Initialize(std::shared_ptr<AdsSettings> settings, bool GDPRConsent) {
  log("### ADS: INIT");
  if (_adsSettingsToUse) _adsSettingsToUse->Dispose();
  _adsSettingsToUse = std::move(settings);
  _gdprConcent = GDPRConsent;
  AdSdk& sdk = AdSdk::current();
  sdk.setHasUserConsent(GDPRConsent);
  if (_maxInitSubscribed != &sdk) {
    sdk.OnSdkInitializedEvent.add(this, &AdNetworksManager::OnMaxSdkInitialized);
    _maxInitSubscribed = &sdk;
  }
  sdk.initializeSdk();
}

void AdNetworksManager::OnMaxSdkInitialized(AdSdk::SdkConfiguration configuration) {
  log(std::string("### ADS: MaxSdk initialized! Consent: ") +
      consentStateName(configuration.ConsentDialogState) + " Init AdUnits!");
  engine::Ref<AdNetworksManager> self(this);
  _helper.ActionDelayed(
      [self] {
        AdNetworksManager* m = self.get();
        if (!m) return;
        m->IsInitialized = true;
        m->_initTime = engine::Time::time();
        m->log("### ADS: AdUnits Inited!");
        if (m->_adsSettingsToUse) m->_adsSettingsToUse->Initialize(m->_gdprConcent, m);
      },
      0.1f);
}

VantroMainThreadDispatcher& AdNetworksManager::mainThreadDispatcher() {
  if (!_mainThreadDispatcher) {
    auto* found = gameObject().getComponent<VantroMainThreadDispatcher>();
    _mainThreadDispatcher = found ? found : gameObject().addComponent<VantroMainThreadDispatcher>();
  }
  return *_mainThreadDispatcher.get();
}

bool AdNetworksManager::AdsEnabledInStore(const std::string& key) {
  return engine::KeyValueStore::main().getInt(key, 1) == 1;
}

bool AdNetworksManager::AdsEnabled() const {
  return AdsEnabledInStore(adsEnabledPlayerPrefString);
}

void AdNetworksManager::AdsEnabled(bool value) {
  engine::KeyValueStore::main().setInt(adsEnabledPlayerPrefString, value ? 1 : 0);
}

MaxAdsBannerUnit* AdNetworksManager::GetBanner(const std::string& name) {
  return IsInitialized && _adsSettingsToUse ? _adsSettingsToUse->bannerUnits().GetAdUnit(name)
                                            : nullptr;
}

MaxAdsInterstitialAdUnit* AdNetworksManager::GetInterstitial(const std::string& name) {
  return IsInitialized && _adsSettingsToUse ? _adsSettingsToUse->interstitialUnits().GetAdUnit(name)
                                            : nullptr;
}

MaxAdsRewardedAdUnit* AdNetworksManager::GetRewardedVideo(const std::string& name) {
  return IsInitialized && _adsSettingsToUse
             ? _adsSettingsToUse->rewardedVideoUnits().GetAdUnit(name)
             : nullptr;
}

void AdNetworksManager::TriggerPauseForAds() {
  log("#ADS: Trigger paause for ads");
  if (!onPauseForAds.empty()) {
    log("#ADS: Triggered paause for ads OK");
    onPauseForAds();
  }
}

float AdNetworksManager::secondsAfterInit() const {
  return engine::Time::time() - _initTime;
}
