/*
 * Drives one ad placement through loading, showing and closing, and retries after failures.
 * Initialize connects a unit to its manager and calls Load; results come back through OnLoaded,
 * OnLoadingFailed, OnShowFailed and _OnClosed, which move the status and, after a failure or a
 * close, lead back to Load. Show displays a loaded ad through the derived class's _ShowAds or,
 * when forced, leaves a routine on the manager to wait for one. Delayed callbacks hold the _alive
 * token, which does not keep the unit alive, and check it before touching the unit.
 */
#include "ads/ad_unit.hpp"

#include <sstream>

#include "ads/ad_networks_manager.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

namespace {
constexpr const char* kLog = "Ads";
}

// The stream's default precision keeps six significant digits, so 1234567 prints as 1.23457e+06.
std::string adsNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

const char* adsBool(bool value) {
  return value ? "True" : "False";
}

AdUnit::AdUnit(std::string name, std::string identifier)
    : identifier(std::move(identifier)), _name(std::move(name)) {}

AdUnit::~AdUnit() = default;

const char* AdUnit::statusName(LoadStatus status) {
  switch (status) {
    case LoadStatus::none:
      return "none";
    case LoadStatus::loading:
      return "loading";
    case LoadStatus::loaded:
      return "loaded";
    case LoadStatus::showing:
      return "showing";
    case LoadStatus::failed:
      return "failed";
  }
  return "none";
}

// The debug flag makes a loaded unit look as if it were still loading, while _loadStatus keeps the
// real state; once the flag is cleared the ad counts as loaded again.
AdUnit::LoadStatus AdUnit::loadStatus() const {
  if (_loadStatus == LoadStatus::loaded && isNotReadyDebug) return LoadStatus::loading;
  return _loadStatus;
}

// Entering showing is what counts a show, and setting the same status again returns early, so it
// is counted once. Counters and _loadStatus change before onStatusChanged, so listeners see the
// new values.
void AdUnit::loadStatus(LoadStatus value) {
  if (value == _loadStatus) return;
  if (value == LoadStatus::showing) {
    counterShow += 1;
    counterShowTotal(counterShowTotal() + 1);
    Log("Show++   " + std::to_string(counterShow));
  }
  _loadStatus = value;
  Log(std::string("Status changed: ") + statusName(value));
  onStatusChanged(value);
}

// With _unitName "inter", _name "main" and postfix "show" the key is c_inter_main_show. Stored
// totals hang on it: a renamed unit reads other keys and loses sight of its old totals.
std::string AdUnit::GetAdUnitPrefsIdentifier(const std::string& postfix) const {
  return "c_" + _unitName + "_" + _name + "_" + postfix;
}

std::int32_t AdUnit::counterShowTotal() const {
  return engine::KeyValueStore::main().getInt(GetAdUnitPrefsIdentifier("show"), 0);
}

void AdUnit::counterShowTotal(std::int32_t value) {
  engine::KeyValueStore::main().setInt(GetAdUnitPrefsIdentifier("show"), value);
  Log("show++  " + std::to_string(counterShow));
}

std::int32_t AdUnit::counterClickTotal() const {
  return engine::KeyValueStore::main().getInt(GetAdUnitPrefsIdentifier("click"), 0);
}

void AdUnit::counterClickTotal(std::int32_t value) {
  engine::KeyValueStore::main().setInt(GetAdUnitPrefsIdentifier("click"), value);
  Log("click++  " + std::to_string(counterClick));
}

// Dispose empties the container; making it anew here lets a disposed unit be initialised again.
CallerContainer& AdUnit::c() {
  if (!_c) _c.emplace();
  return *_c;
}

void AdUnit::Log(const std::string& message) const {
  if (_isInitialized) {
    AdNetworksManager* manager = caller();
    if (!manager || !manager->isLog()) return;
    engine::Log::info(kLog, "### ADS " + _unitName + " " + _name + ": " + message);
  } else {
    engine::Log::info(kLog, "### ADS [NOT-INTIED] " + _unitName + " " + _name + ": " + message);
  }
}

void AdUnit::Initialize(bool consent, AdNetworksManager* manager) {
  // Set before the identifier check, because a unit without an identifier still needs the manager
  // to reach the default unit in IsLoaded.
  c().caller = manager;
  if (!isIdentifierValid()) {
    Log("No identifier on init. Skipping.");
    return;
  }
  GDPRConsent = consent;
  _isInitialized = true;
  Log("AdUnit Initialized");
  Load();
}

bool AdUnit::adsEnabled() const {
  if (AdNetworksManager* manager = caller()) return manager->AdsEnabled();
  return AdNetworksManager::AdsEnabledInStore(AdNetworksManager::kAdsEnabledKey);
}

bool AdUnit::isCanLoad() {
  if (_loadStatus == LoadStatus::loading ||
      (_loadStatus == LoadStatus::loaded && isNotReadyDebug)) {
    Log("Already loading");
    return false;
  }
  if (_loadStatus == LoadStatus::loaded) {
    Log("Already loaded");
    return false;
  }
  if (adsEnabled()) return true;
  // Rewarded videos go on loading when ads are switched off, in line with Show, which skips the
  // same check for them.
  if (_unitType == AdUnitType::rewarded_video) return true;
  Log("Not load! Ads disabled!");
  return false;
}

void AdUnit::Load() {
  if (isCanLoad()) loadStatus(LoadStatus::loading);
}

// The action may hold a bare pointer to the unit: the token expires with the unit, and the action
// is then skipped.
void AdUnit::afterRealSeconds(float delay, Action action) {
  AdNetworksManager* manager = caller();
  if (!manager) {
    Log("No manager - delayed action dropped");
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  manager->helper().ActionDelayed(
      [alive, action = std::move(action)] {
        if (!alive.expired()) action();
      },
      delay);
}

void AdUnit::OnLoaded() {
  Log(std::string("Loaded ") + statusName(loadStatus()));
  loadStatus(LoadStatus::loaded);
}

void AdUnit::OnLoadingFailed() {
  Log(std::string("Load failed ") + statusName(loadStatus()));
  // The status must leave loading before the retry, since isCanLoad refuses a unit that is still
  // loading.
  loadStatus(LoadStatus::failed);
  AdNetworksManager* manager = caller();
  if (!manager) {
    Log("No manager - no retry");
    return;
  }
  if (manager->helper().isInternetConnectionAvailable()) {
    Log("Retry after 5s...");
    afterRealSeconds(5.0f, [this] { Load(); });
  } else {
    Log("NO INTERNET - waiting");
    std::weak_ptr<bool> alive = _alive;
    manager->helper().WaitInternetConnection([alive, this] {
      if (!alive.expired()) Load();
    });
  }
}

void AdUnit::OnShowFailed() {
  Log("Show Failed - Retry after 5s...");
  loadStatus(LoadStatus::failed);
  afterRealSeconds(5.0f, [this] { Load(); });
}

void AdUnit::_OnClosed() {
  Log(std::string("Closed ") + statusName(loadStatus()));
  // Set to none before the listeners run, so one that calls Show can start the next load itself;
  // the Load below then finds the unit loading and stops.
  loadStatus(LoadStatus::none);
  OnClosed();
  Load();
}

bool AdUnit::IsLoaded() const {
  if (!isIdentifierValid()) {
    // A unit without an identifier answers for the default unit of its type. That unit must be
    // another one and have an identifier, which keeps the call from recursing without end.
    AdUnit* fallback = GetDefaultUnitSameType();
    if (!fallback || fallback == this || !fallback->isIdentifierValid()) return false;
    return fallback->IsLoaded();
  }
  if (!_isInitialized) return false;
  return _loadStatus == LoadStatus::loaded && !isNotReadyDebug;
}

AdUnit* AdUnit::GetDefaultUnitSameType() const {
  AdNetworksManager* manager = caller();
  if (!manager) return nullptr;
  switch (_unitType) {
    case AdUnitType::banner:
      return manager->GetBanner("");
    case AdUnitType::interstitial:
      return manager->GetInterstitial("");
    case AdUnitType::rewarded_video:
      return manager->GetRewardedVideo("");
    case AdUnitType::none:
      return nullptr;
  }
  return nullptr;
}

void AdUnit::Show() {
  Show(false);
}

void AdUnit::SetPlacement(std::string placement) {
  Log("Set placement " + placement);
  _placement = std::move(placement);
}

// A loaded ad shows at once. Otherwise a forced request with a connection waits in
// WaitInitAndLoad, and the rest end in _AdsNotShowedHandler. While a wait is running, further
// calls are turned away by isWaitForShowing.
void AdUnit::Show(bool isForced) {
  if (isWaitForShowing) {
    Log("Show skip, cuz unit already waiting for showing!");
    return;
  }
  Log(std::string("Show ") + statusName(loadStatus()) + "  " + adsNumber(engine::Time::time()));
  if (_unitType != AdUnitType::rewarded_video && !adsEnabled()) {
    Log("Ads is disabled!");
    return;
  }
  _isNeedToShow = true;
  _timeShowWait = engine::Time::time();
  std::uint64_t request = ++_showWaitRequest;
  switch (loadStatus()) {
    case LoadStatus::none:
      Log("Trying to show but not loaded and non loading - Load.");
      Load();
      break;
    case LoadStatus::loaded:
      Log("Status OK - Showing");
      loadStatus(LoadStatus::showing);
      _ShowAds();
      return;
    case LoadStatus::loading:
    case LoadStatus::showing:
    case LoadStatus::failed:
      break;
  }
  AdNetworksManager* manager = caller();
  if (manager && manager->helper().isInternetConnectionAvailable() && isForced) {
    Log("Forced showing!");
    std::weak_ptr<bool> alive = _alive;
    manager->startCoroutine(WaitInitAndLoad([this, alive, request] {
      if (alive.expired()) return;
      // If this wait holds request 4 and a later Show has made the counter 5, the later one has
      // taken over and this one is only logged.
      if (request == _showWaitRequest) {
        Log("SHOW  request " + std::to_string(request));
        Show();
      } else {
        Log("Not show! : request " + std::to_string(request) + " replaced by " +
            std::to_string(_showWaitRequest));
      }
    }));
    return;
  }
  _AdsNotShowedHandler();
}

engine::Routine AdUnit::WaitInitAndLoad(Action a) {
  // Such a unit is never marked initialised, so the wait could only run out.
  if (!isIdentifierValid()) {
    Log("No identifier. Skip.");
    co_return;
  }
  // The routine runs on the manager; the unit may be disposed of and freed meanwhile.
  std::weak_ptr<bool> alive = _alive;
  Log("Wait initAndLoad");
  isWaitForShowing = true;
  // Both loops share this one timer: 20 s spent on initialisation leave 70 of the 90 s for
  // loading.
  float timer = 0;
  // Real time: the wait is usually asked for under a dialog, where game time stands still.
  while (!_isInitialized && timer < _TIME_TO_WAIT) {
    co_await engine::nextFrame();
    if (alive.expired()) co_return;
    timer += engine::Time::unscaledDeltaTime();
  }
  while ((isNotReadyDebug || _loadStatus != LoadStatus::loaded) && timer < _TIME_TO_WAIT) {
    co_await engine::nextFrame();
    if (alive.expired()) co_return;
    timer += engine::Time::unscaledDeltaTime();
  }
  if (timer <= _TIME_TO_WAIT) {
    Log("Wait OK!");
    if (!_isNeedToShow) {
      Log("Show dismissed!");
    } else if (isWaitForShowing) {
      Log("SHOWING after waiting");
      // Cleared before the action, which calls Show again; with the flag still set, that call
      // would be skipped.
      isWaitForShowing = false;
      a();
      // The action can lead to the unit being freed, so the token is checked again before the
      // members below are touched.
      if (alive.expired()) co_return;
    } else {
      Log("Cancelled by NoWaiting!");
    }
  }
  if (timer > _TIME_TO_WAIT) Log("Wait FAIL (" + adsNumber(timer) + ")");
  isWaitForShowing = false;
}

// A show in progress stays counted: it was added on entering showing, so the counter restarts at 1
// instead of 0. Stored totals and session counters are reset separately.
void AdUnit::CountersReset(bool isTotal) {
  bool showing = _loadStatus == LoadStatus::showing;
  if (isTotal) {
    engine::KeyValueStore::main().setInt(GetAdUnitPrefsIdentifier("click"), 0);
    engine::KeyValueStore::main().setInt(GetAdUnitPrefsIdentifier("show"), showing ? 1 : 0);
  } else {
    counterShow = showing ? 1 : 0;
    counterClick = 0;
  }
}

void AdUnit::Dispose() {
  _c.reset();
  Log("Unit Dispose");
}

void AdUnit::startShowWatchdog(Action onSilence) {
  // If this show takes number 3 and the SDK answers, showAnswered makes it 4; the delayed check
  // then sees 3 against 4 and does nothing.
  std::uint64_t request = ++_showRequest;
  afterRealSeconds(kShowAnswerWatchdog, [this, request, onSilence = std::move(onSilence)] {
    if (request != _showRequest || _loadStatus != LoadStatus::showing) return;
    Log("Show not answered by the SDK - treated as failed to display");
    ++_showRequest;
    onSilence();
  });
}

// A reported id matches when it contains this unit's identifier anywhere. The validity check
// matters because an empty string is found in every string, so a unit without an identifier would
// claim all reports.
bool AdUnit::isOwnId(const std::string& reportedId) const {
  return isIdentifierValid() && reportedId.find(identifier) != std::string::npos;
}
