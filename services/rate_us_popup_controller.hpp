#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "ads/singleton_mono.hpp"
#include "engine/time/routine.hpp"

// Asks the player for an opinion and, after a yes, for a store rating: after enough events,
// not before a delay from start-up or the last prompt, for a remotely configured share of
// players, and never again once they said no or rated.
class RateUsPopupController : public SingletonMono<RateUsPopupController> {
 public:
  using Clock = std::chrono::system_clock;
  using Action = std::function<void()>;

  static constexpr const char* USER_RATEUS_POPUP_PERCENT_KEY = "RATE_US_PERCENT";
  static constexpr const char* USER_SAY_NO_KEY = "USER_SAY_NO";
  static constexpr const char* EVENTS_COUNTER_KEY = "RateUsEventsCounter";
  static constexpr const char* ALREADY_RATED_KEY = "RateUs_alreadyRated";
  static constexpr const char* FB_USER_SHOW_PERCENTAGE = "rate_dialog_show_percentage";
  static constexpr const char* FB_SHOW_AFTER_EVENTS_COUNTED = "rate_dialog_matches_required";
  static constexpr const char* FB_SHOW_AFTER_TIME_SECONDS = "rate_dialog_delay";

  // Configuration, read from the settings "rate_us.*" when the controller is made.
  std::int32_t _showAfterEventCounted = 0;
  std::int32_t _secondsToNextShowing = 90;
  bool _isSaveEventCountingBetweenSessions = false;
  bool _isTriggerOnStart = false;
  bool _isDebug = false;
  bool _isLog = true;

  // The start-up trigger has run in this process.
  static inline bool _isTriggeredOnStart = false;

  Clock::time_point _timeStart = {};
  Clock::time_point nextTimeShow = {};

  void AwakeSingleton() override;
  void start() override;
  void onDestroy() override;

  void OpinionDialogShow(bool isAddEvent, float delay);
  void AddEventCounter();
  void RateUsDialogShow();

  std::int32_t eventsCounter() const;
  void eventsCounter(std::int32_t value);
  std::int32_t showAfterEventsCounted();
  std::int32_t showAfterSeconds();
  std::int32_t _userRateUsPercent();
  void _userRateUsPercent(std::int32_t value);
  bool _isUserSayNo() const;
  void _isUserSayNo(bool value);
  bool isAlreadyRated() const;
  void isAlreadyRated(bool value);
  bool _isAllowedShowByTime() const;
  bool _isEnabledByExperiment();
  bool _isDialogReady();

  engine::Routine ActionDelayed(Action a, float delay);

 private:
  // The first frame's set-up; also run when a call arrives before the first frame, so an
  // unset time never opens the gate.
  void startOnce();
  void OnFbaseUpdated();
  void OpinionDialog();
  engine::Routine TriggerOnStart();
  void Log(const std::string& msg) const;
  void report(const std::string& eventName);

  std::int32_t _eventsCounter = 0;
  bool _isStarted = false;
  bool _isSubscribed = false;
};
