/*
 * Turns a consent answer into running ad units and passes the game's show requests on to them.
 * Waking asks for consent, the answer leads to Initialize, and two coroutines then hand the
 * consent to the SDK and start it. The SDK's ready event, or an SDK that is ready already, leads
 * to initUnits, which sets IsInitialized; the unit getters return null without that flag and
 * _adsSettingsToUse. The number in _start ties delayed steps to the Initialize that caused them:
 * Reset and Initialize both raise it, so older steps give up.
 */
#include "ads/ad_networks_manager.hpp"

#include "ads/banner_overlay.hpp"
#include "ads/loading_screen_popup.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "platform/settings/settings.hpp"

using platform::AdSdk;
using platform::Settings;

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

// Each field's present value is passed as the fallback, so a setting that is absent leaves the
// field as it was. This has to run before anything that depends on these flags, log() included.
void AdNetworksManager::readConfiguration() {
  autoInitialize = Settings::getBool("ads.auto_initialize", autoInitialize);
  isShowBannerOverlay = Settings::getBool("ads.banner_overlay", isShowBannerOverlay);
  isShowBannerOverlayAlways =
      Settings::getBool("ads.banner_overlay_always", isShowBannerOverlayAlways);
  _isLog = Settings::getBool("ads.log", _isLog);
  isMaxDebugging = Settings::getBool("ads.mediation_debugger", isMaxDebugging);
}

// The function-local static is built on first use, so the question can be set before a manager
// exists. AwakeSingleton looks at it once, so it must be set by then to be asked.
std::function<void(AdNetworksManager::ConsentAnswer)>& AdNetworksManager::consentQuestion() {
  static std::function<void(ConsentAnswer)> question;
  return question;
}

void AdNetworksManager::AwakeSingleton() {
  readConfiguration();
  log("#ADS: Awake Adnetworks");
  _intervals = std::make_unique<AdsIntervals>();
  _intervals->isLog = _isLog;
  _intervals->Initialize();
  if (autoInitialize && !IsInitialized && !_consentAsked) {
    // The consent answer decides what the SDK is told: automatic start-up never assumes it.
    _consentAsked = true;
    // The answer may come long after the question. If the manager has gone by then, the weak
    // reference yields null and the answer is ignored.
    engine::Ref<AdNetworksManager> self(this);
    if (auto& ask = consentQuestion()) {
      ask([self](bool consent) {
        if (AdNetworksManager* m = self.get()) m->onAdsConsent(consent);
      });
    } else {
      log("#ADS: no consent question set - not asked");
      // Without a question the ads still start, with consent taken as refused.
      onAdsConsent(false);
    }
  }
  if (isShowBannerOverlay && isShowBannerOverlayAlways) _showBannerOverlayNow(true);
}

// Of the answers true, true, false the first and third act; the second equals _gdprConcent while
// settings are in use. After a Reset no settings are in use, so even an equal answer starts the
// ads again.
void AdNetworksManager::onAdsConsent(bool consent) {
  // The first answer starts the ads; a later, different one starts them again with it.
  if (_adsSettingsToUse && consent == _gdprConcent) return;
  if (!settingsDefault) settingsDefault = AdsSettings::LoadResource();
  Initialize(settingsDefault, consent);
}

void AdNetworksManager::onDestroy() {
  // The remembered pointer is compared with the current SDK before it is used: if the SDK object
  // has been replaced, the old one may no longer exist and must not be called.
  if (_maxInitSubscribed && _maxInitSubscribed == &AdSdk::current())
    _maxInitSubscribed->OnSdkInitializedEvent.remove(this, &AdNetworksManager::OnMaxSdkInitialized);
  _maxInitSubscribed = nullptr;
  if (_adsSettingsToUse) _adsSettingsToUse->Dispose();
  if (_intervals) _intervals->Dispose();
  SingletonMono::onDestroy();
}

void AdNetworksManager::Initialize(bool GDPRConsent) {
  if (!settingsDefault) settingsDefault = AdsSettings::LoadResource();
  Initialize(settingsDefault, GDPRConsent);
}

void AdNetworksManager::Initialize(std::shared_ptr<AdsSettings> settings, bool GDPRConsent) {
  log("### ADS: INIT");
  std::string bannerId;
  if (settings) bannerId = settings->bannerUnits().adUnit().identifier;
  log("### ADS: INIT   " + bannerId + "  " + adsBool(GDPRConsent));
  // Reset has to run while IsInitialized still holds its old value: HideBanner does nothing once
  // the flag is false, and the old banner would stay on screen.
  if (_adsSettingsToUse) Reset();
  // Until the new units are initialised nothing may be asked of the old state.
  IsInitialized = false;
  _adsSettingsToUse = std::move(settings);
  _gdprConcent = GDPRConsent;
  if (_adsSettingsToUse) _adsSettingsToUse->isNotReadyDebug(_isNotReadyDebug);
  // From _start 0 a first Initialize makes it 1. A second one goes through Reset, giving 2, and
  // takes 3 here, so routines still holding 1 stop at their comparison.
  std::uint64_t start = ++_start;
  startCoroutine(consentRoutine(start, GDPRConsent));
  startCoroutine(startupRoutine(start));
}

// Resumes after one frame, while startupRoutine waits three, so the consent is set before
// initializeSdk is called. Shortening the wait there could break this order.
engine::Routine AdNetworksManager::consentRoutine(std::uint64_t start, bool consent) {
  co_await engine::nextFrame();
  if (start != _start) co_return;
  log("### ADS: INIT set consent");
  AdSdk::current().setHasUserConsent(consent);
}

engine::Routine AdNetworksManager::startupRoutine(std::uint64_t start) {
  for (int i = 0; i < 3; ++i)
    co_await engine::nextFrame();
  if (start != _start) co_return;
  log("### ADS: INIT 1");
  AdSdk& sdk = AdSdk::current();
  // The subscription outlives a Reset, so a second start on the same SDK does not add the handler
  // twice. It must be in place before initializeSdk, or the ready event could be missed.
  if (_maxInitSubscribed != &sdk) {
    log("### ADS: INIT sub to max init event");
    sdk.OnSdkInitializedEvent.add(this, &AdNetworksManager::OnMaxSdkInitialized);
    _maxInitSubscribed = &sdk;
    log("### ADS: INIT 2");
  }
  if (sdk.isInitialized()) {
    // Ready since an earlier start: it will not report again, so the units start now.
    log("### ADS: MaxSdk already initialized - Init AdUnits!");
    initUnits(start);
    co_return;
  }
  log("### ADS: INIT max init sdk");
  sdk.initializeSdk();
}

// The start number is read when the event arrives, so it belongs to the latest Initialize at that
// moment. Should another Initialize come within the 0.1 s, initUnits ignores this call, and the
// newer startupRoutine starts its own units once it finds the SDK ready.
void AdNetworksManager::OnMaxSdkInitialized(AdSdk::SdkConfiguration configuration) {
  log(std::string("### ADS: MaxSdk initialized! Consent: ") +
      consentStateName(configuration.ConsentDialogState) + " Init AdUnits!");
  std::uint64_t start = _start;
  engine::Ref<AdNetworksManager> self(this);
  _helper.ActionDelayed(
      [self, start] {
        if (AdNetworksManager* m = self.get()) m->initUnits(start);
      },
      0.1f);
}

// One start can arrive here both from the ready event and from startupRoutine; the IsInitialized
// check lets only the first through. The flag is set before the units initialise because a unit
// can ask the manager's getters for the default unit, and they return null until then.
void AdNetworksManager::initUnits(std::uint64_t start) {
  if (start != _start || IsInitialized || !_adsSettingsToUse) return;
  IsInitialized = true;
  _initTime = engine::Time::time();
  if (isMaxDebugging) AdSdk::current().showMediationDebugger();
  log("### ADS: AdUnits Inited!");
  _adsSettingsToUse->Initialize(_gdprConcent, this);
}

void AdNetworksManager::Reset() {
  log("#ADS: Reset");
  HideBanner();
  if (_adsSettingsToUse) {
    _adsSettingsToUse->Dispose();
    _adsSettingsToUse.reset();
  }
  // Disposed units must not be asked for; the next Initialize sets it again.
  IsInitialized = false;
  // Stops start-up steps that are still waiting, even when no new Initialize follows.
  ++_start;
}

// Looks once per frame and has no time limit, so the action stays pending for as long as no start
// succeeds. If the units are ready already, it runs without waiting a frame.
engine::Routine AdNetworksManager::WaitForInit(Action action) {
  log("#ADS: Waiting for init");
  while (!IsInitialized)
    co_await engine::nextFrame();
  if (action) action();
}

void AdNetworksManager::ShowInterstitial() {
  _ShowInterstitial({}, "", false, "");
}
void AdNetworksManager::ShowInterstitial(const std::string& identifier) {
  _ShowInterstitial({}, identifier, false, "");
}
void AdNetworksManager::ShowInterstitial(const std::string& identifier,
                                         const std::string& placement) {
  _ShowInterstitial({}, identifier, false, placement);
}
void AdNetworksManager::ShowInterstitial(Action onAdClosed) {
  _ShowInterstitial(std::move(onAdClosed), "", false, "");
}
void AdNetworksManager::ShowInterstitial(Action onAdClosed, const std::string& identifier) {
  _ShowInterstitial(std::move(onAdClosed), identifier, false, "");
}
void AdNetworksManager::ShowInterstitial(Action onAdClosed, const std::string& identifier,
                                         const std::string& placement) {
  _ShowInterstitial(std::move(onAdClosed), identifier, false, placement);
}
void AdNetworksManager::ShowInterstitial(bool isForced, const std::string& identifier) {
  _ShowInterstitial({}, identifier, isForced, "");
}
void AdNetworksManager::ShowInterstitial(bool isForced, Action onAdClosed) {
  _ShowInterstitial(std::move(onAdClosed), "", isForced, "");
}
void AdNetworksManager::ShowInterstitial(bool isForced, Action onAdClosed,
                                         const std::string& identifier,
                                         const std::string& placement) {
  _ShowInterstitial(std::move(onAdClosed), identifier, isForced, placement);
}

// The ShowInterstitial overloads all end here. The early returns leave onAdClosed uncalled, so it
// does not mark the end of a request that was turned down. A rewarded video on screen takes
// precedence over an interstitial.
void AdNetworksManager::_ShowInterstitial(Action onAdClosed, const std::string& identifier,
                                          bool isForced, const std::string& placement) {
  log("### ADS: Inter");
  if (!AdsEnabled()) {
    log("### NoAds");
    return;
  }
  if (!IsInitialized || !_adsSettingsToUse) {
    log("### ADS: Not init");
    return;
  }
  if (IsShowingRewardedVideo()) {
    log("### ADS: Not show interstitial! (Rewarded is showing now!)");
    return;
  }
  MaxAdsInterstitialAdUnit* unit = _adsSettingsToUse->interstitialUnits().GetAdUnit(identifier);
  if (!unit) return;
  // The loading popup is shared with rewarded videos, so its break flag is set afresh from the
  // unit about to show.
  if (LoadingScreenPopup* spinner = LoadingScreenPopup::instance())
    spinner->isAdsBreak = unit->isShowAdBreakPopup();
  unit->SetPlacement(placement);
  unit->Show(std::move(onAdClosed), isForced);
}

// AdsEnabled is not asked here: a player who has ads switched off can still watch a video for its
// reward. When there is no initialised unit to ask, the method returns without calling
// onRewardVideoWatched.
void AdNetworksManager::ShowRewardedVideo(Watched onRewardVideoWatched,
                                          const std::string& identifier, bool isForced,
                                          const std::string& placement) {
  log("### ADS: Rew");
  if (!IsInitialized || !_adsSettingsToUse) return;
  MaxAdsRewardedAdUnit* unit = _adsSettingsToUse->rewardedVideoUnits().GetAdUnit(identifier);
  if (!unit) return;
  if (LoadingScreenPopup* spinner = LoadingScreenPopup::instance())
    spinner->isAdsBreak = unit->isShowAdBreakPopup();
  unit->SetPlacement(placement);
  unit->Show(std::move(onRewardVideoWatched), isForced);
}

bool AdNetworksManager::RewardedVideoLoaded(const std::string& name) {
  MaxAdsRewardedAdUnit* unit = GetRewardedVideo(name);
  return unit && unit->IsLoaded();
}

bool AdNetworksManager::IsInterstitialLoaded(const std::string& identifier) {
  MaxAdsInterstitialAdUnit* unit = GetInterstitial(identifier);
  return unit && unit->loadStatus() == AdUnit::LoadStatus::loaded && !unit->isNotReadyDebug;
}

void AdNetworksManager::ShowBanner(const std::string& unitName, const std::string& placement,
                                   bool isForced) {
  log("#ADS: Show Banner (s) " + unitName + " " + placement + " " +
      adsNumber(engine::Time::time()));
  if (!IsInitialized) {
    // The placement is set on the unit at once, then the whole request is repeated through
    // WaitForInit. By then IsInitialized is true, so the second pass takes one of the branches
    // below, and whether ads are enabled is decided at that time.
    if (_adsSettingsToUse)
      if (auto* unit = _adsSettingsToUse->bannerUnits().GetAdUnit(unitName))
        unit->SetPlacement(placement);
    startCoroutine(WaitForInit([this, unitName, placement, isForced] {
      log("#ADS: Show Banner after waitInit ");
      ShowBanner(unitName, placement, isForced);
    }));
  } else if (AdsEnabled()) {
    if (auto* unit =
            _adsSettingsToUse ? _adsSettingsToUse->bannerUnits().GetAdUnit(unitName) : nullptr) {
      unit->SetPlacement(placement);
      unit->Show(isForced);
    }
  } else {
    engine::Log::warning("Ads", "#ADS: Calling banner but ads are not enabled");
  }
  // With ads removed no banner comes: an overlay would be an empty black strip over the game.
  if (isShowBannerOverlay && (AdsEnabled() || isShowBannerOverlayAlways))
    _showBannerOverlayNow(true);
}

// Hides the default unit and each custom one, since ShowBanner may have shown any of them by name.
// Does nothing before the units are initialised. The overlay goes too unless it is configured to
// stay.
void AdNetworksManager::HideBanner() {
  log(std::string("#ADS: Hide Banner ? ") + adsBool(IsInitialized));
  if (!IsInitialized || !_adsSettingsToUse) return;
  auto& banners = _adsSettingsToUse->bannerUnits();
  banners.adUnit().Hide();
  for (auto& unit : banners.adUnitsCustom())
    unit->Hide();
  if (isShowBannerOverlay && !isShowBannerOverlayAlways) _showBannerOverlayNow(false);
}

// The stored flag is cleared before hiding, so from then on ShowBanner no longer shows a unit.
void AdNetworksManager::DisableAds() {
  AdsEnabled(false);
  HideBanner();
}

bool AdNetworksManager::IsBannerShowing() {
  return IsInitialized && _adsSettingsToUse && _adsSettingsToUse->bannerUnits().isShowing();
}

bool AdNetworksManager::IsShowingInterstitial() {
  return IsInitialized && _adsSettingsToUse && _adsSettingsToUse->interstitialUnits().isShowing();
}

bool AdNetworksManager::IsShowingRewardedVideo() {
  return _adsSettingsToUse && _adsSettingsToUse->rewardedVideoUnits().isShowing();
}

// The value is also kept in the manager, so that Initialize can pass it on to settings that
// replace the current ones.
void AdNetworksManager::isBlockLoading(bool value) {
  _isNotReadyDebug = value;
  if (_adsSettingsToUse) _adsSettingsToUse->isNotReadyDebug(value);
}

bool AdNetworksManager::_showBannerOverlayNow() const {
  return _bannerOverlay && _bannerOverlay->activeSelf();
}

// Hiding before an overlay exists creates nothing. The first show builds it as a child of the
// manager's object; later calls only switch it on or off.
void AdNetworksManager::_showBannerOverlayNow(bool value) {
  if (!_bannerOverlay) {
    if (!value) return;
    engine::GameObject& overlay = engine::createObject("BannerOverlay", &gameObject());
    overlay.addComponent<BannerOverlay>();
    _bannerOverlay = &overlay;
  }
  _bannerOverlay->setActive(value);
}

// A dispatcher already on the manager's object is used before a new one is added, so this method
// does not create a second; the result is kept for later calls.
VantroMainThreadDispatcher& AdNetworksManager::mainThreadDispatcher() {
  if (!_mainThreadDispatcher) {
    auto* found = gameObject().getComponent<VantroMainThreadDispatcher>();
    _mainThreadDispatcher = found ? found : gameObject().addComponent<VantroMainThreadDispatcher>();
  }
  return *_mainThreadDispatcher.get();
}

// A key that was never written reads as 1, so ads are on for a new player. A stored value other
// than 1 counts as off.
bool AdNetworksManager::AdsEnabledInStore(const std::string& key) {
  return engine::KeyValueStore::main().getInt(key, 1) == 1;
}

bool AdNetworksManager::AdsEnabled() const {
  return AdsEnabledInStore(adsEnabledPlayerPrefString);
}

void AdNetworksManager::AdsEnabled(bool value) {
  engine::KeyValueStore::main().setInt(adsEnabledPlayerPrefString, value ? 1 : 0);
}

// Null until initUnits has run and again after Reset, so the result must be checked before use.
// The other two getters follow the same rule.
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

// Measured in game time from the latest initUnits. Before the first one _initTime is 0, so the
// result is the engine time itself; Reset leaves _initTime unchanged.
float AdNetworksManager::secondsAfterInit() const {
  return engine::Time::time() - _initTime;
}
