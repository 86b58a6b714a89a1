#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/delegate.hpp"
#include "engine/object/object.hpp"
#include "engine/time/routine.hpp"

class AdNetworksManager;

// The owning manager, held weakly: a unit never outlives its manager's object unnoticed.
struct CallerContainer {
  engine::Ref<AdNetworksManager> caller = {};
};

// One configured ad placement of the ad SDK: its load state machine, retries, the wait for the
// network, showing at once or after a wait, show and click counters, and its log.
class AdUnit {
 public:
  enum class AdUnitType { none = 0, banner = 1, interstitial = 2, rewarded_video = 3 };
  enum class LoadStatus { none = 0, loading = 1, loaded = 2, showing = 3, failed = 4 };
  using Action = std::function<void()>;

  static constexpr float _TIME_TO_WAIT = 90.0f;

  explicit AdUnit(std::string name = "", std::string identifier = "");
  virtual ~AdUnit();
  AdUnit(const AdUnit&) = delete;
  AdUnit& operator=(const AdUnit&) = delete;

  static const char* statusName(LoadStatus status);

  // Configuration and state.
  bool GDPRConsent = false;
  std::string identifier = {};
  engine::Multicast<void()> OnClosed;
  std::int32_t counterShow = 0;
  std::int32_t counterClick = 0;
  bool isNotReadyDebug = false;
  engine::Multicast<void(LoadStatus)> onStatusChanged;
  bool isWaitForShowing = false;

  const std::string& name() const { return _name; }
  const std::string& placement() const { return _placement; }
  const std::string& unitName() const { return _unitName; }
  AdUnitType unitType() const { return _unitType; }
  bool isInitialized() const { return _isInitialized; }
  bool isIdentifierValid() const { return !identifier.empty(); }

  LoadStatus loadStatus() const;
  void loadStatus(LoadStatus value);

  std::int32_t counterShowTotal() const;
  void counterShowTotal(std::int32_t value);
  std::int32_t counterClickTotal() const;
  void counterClickTotal(std::int32_t value);

  CallerContainer& c();
  AdNetworksManager* caller() const { return _c ? _c->caller.get() : nullptr; }

  virtual void CountersReset(bool isTotal);
  virtual void Initialize(bool GDPRConsent, AdNetworksManager* caller);
  virtual void Show();
  virtual void SetPlacement(std::string placement);
  virtual void Show(bool isForced);
  virtual void Dispose();
  virtual void Load();
  virtual void OnLoadingFailed();
  virtual void OnShowFailed();
  virtual void OnLoaded();
  virtual void _OnClosed();

  bool IsLoaded() const;
  // Expires when the unit is freed: what holds on to a unit for later checks this first.
  std::weak_ptr<bool> aliveToken() const { return _alive; }
  bool isCanLoad();
  AdUnit* GetDefaultUnitSameType() const;
  engine::Routine WaitInitAndLoad(Action a);
  void Log(const std::string& message) const;
  std::string GetAdUnitPrefsIdentifier(const std::string& postfix) const;

 protected:
  virtual void _ShowAds() = 0;
  virtual void _AdsNotShowedHandler() = 0;

  // The manager's ads-enabled flag (rewarded videos ignore it).
  bool adsEnabled() const;
  // Runs after a delay of real time, through the manager's helper; dropped if this unit has gone.
  void afterRealSeconds(float delay, Action action);
  // A show request the SDK neither displays nor refuses counts as a failure to display after
  // this long, so a unit never stays in showing.
  static constexpr float kShowAnswerWatchdog = 10.0f;
  void startShowWatchdog(Action onSilence);
  // The SDK answered the current show request (displayed, hidden or failed).
  void showAnswered() { ++_showRequest; }
  // Whether a reported SDK unit id is this unit's.
  bool isOwnId(const std::string& reportedId) const;

  std::string _unitName = {};
  AdUnitType _unitType = AdUnitType::none;
  std::string _name = {};
  bool _isInitialized = false;
  LoadStatus _loadStatus = LoadStatus::none;
  bool _isNeedToShow = false;
  std::string _placement = {};
  float _timeShowWait = 0;
  // Counts show requests, so a forced wait knows whether a later request replaced it (time
  // stamps cannot tell: game time stands still under a dialog).
  std::uint64_t _showWaitRequest = 0;

 private:
  std::optional<CallerContainer> _c = CallerContainer{};
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::uint64_t _showRequest = 0;
};

// Numbers as the unit's log lines print them: "1.5", "90", "0.0166667".
std::string adsNumber(double value);
const char* adsBool(bool value);
