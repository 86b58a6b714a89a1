/*
 * Decides when to ask the player for a store rating and runs the two native dialogs for it.
 * OpinionDialogShow() is the way in: it opens the first dialog only if the remote percentage, the
 * waiting time, the event count and the stored answers all permit. A Yes there leads to the rating
 * popup, while a No in either dialog or a Yes to rating is stored and stops later prompts.
 * startOnce() must run before the checks because it sets the first allowed time, so both start()
 * and OpinionDialogShow() call it.
 */
#include "services/rate_us_popup_controller.hpp"

#include <ctime>
#include <random>

#include "engine/io/component_registry.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/clock.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"
#include "services/firebase_logger.hpp"
#include "services/firebase_remote_config_controller.hpp"
#include "services/mobile_native_popups_controller.hpp"

SPLASH_COMPONENT(RateUsPopupController);

namespace {

constexpr std::string_view kLog = "RateUsPopup";

engine::KeyValueStore& store() {
  return engine::KeyValueStore::main();
}

const char* yesNo(bool value) {
  return value ? "True" : "False";
}

std::string timeText(RateUsPopupController::Clock::time_point when) {
  std::time_t t = RateUsPopupController::Clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

FirebaseRemoteConfigController* remote() {
  return FirebaseRemoteConfigController::instance();
}

}  // namespace

void RateUsPopupController::Log(const std::string& msg) const {
  if (_isLog) engine::Log::info(kLog, "### [RateUsPopup]: " + msg);
}

// Without a logger the event is dropped and the prompt goes on as usual.
void RateUsPopupController::report(const std::string& eventName) {
  if (auto* logger = FirebaseLogger::instance()) logger->SubmitCustomStats({}, eventName);
}

// Each field is passed as its own fallback, so a missing setting keeps the present value.
// startOnce() hands two of these numbers to the remote configuration as defaults, so they have to
// be read before it runs.
void RateUsPopupController::AwakeSingleton() {
  using platform::Settings;
  _showAfterEventCounted = Settings::getInt("rate_us.events_required", _showAfterEventCounted);
  _secondsToNextShowing = Settings::getInt("rate_us.delay", _secondsToNextShowing);
  _isSaveEventCountingBetweenSessions =
      Settings::getBool("rate_us.keep_event_count", _isSaveEventCountingBetweenSessions);
  _isTriggerOnStart = Settings::getBool("rate_us.trigger_on_start", _isTriggerOnStart);
  _isDebug = Settings::getBool("rate_us.debug", _isDebug);
  _isLog = Settings::getBool("rate_us.log", _isLog);
}

void RateUsPopupController::start() {
  startOnce();
}

void RateUsPopupController::onDestroy() {
  SingletonMono::onDestroy();
  // OnFbaseUpdated() unsubscribes itself and clears the flag, so this is needed only if no update
  // ever came.
  if (_isSubscribed) {
    if (auto* r = remote()) r->onUpdated.remove(this, &RateUsPopupController::OnFbaseUpdated);
  }
}

void RateUsPopupController::startOnce() {
  // OpinionDialogShow() may be called before the first frame; the flag keeps start() from
  // subscribing and setting the times again.
  if (_isStarted) return;
  _isStarted = true;
  _timeStart = engine::WallClock::now();
  Log(" Set Fbase Dafaults...");
  // The defaults go in before showAfterSeconds() is first read below, since that reads through the
  // remote controller when there is one. A show percentage of 0 keeps the prompt off for players
  // with a drawn number, which is at least 1.
  if (auto* r = remote()) {
    r->AddDefault(FB_USER_SHOW_PERCENTAGE, "0");
    r->AddDefault(FB_SHOW_AFTER_EVENTS_COUNTED, std::to_string(_showAfterEventCounted));
    r->AddDefault(FB_SHOW_AFTER_TIME_SECONDS, std::to_string(_secondsToNextShowing));
  }
  nextTimeShow = engine::WallClock::now() + std::chrono::seconds(showAfterSeconds());
  Log("Next show allowed at: " + timeText(nextTimeShow));
  if (auto* r = remote()) {
    r->onUpdated.add(this, &RateUsPopupController::OnFbaseUpdated);
    _isSubscribed = true;
  }
  _timeStart = engine::WallClock::now();
  if (_isTriggerOnStart && !_isTriggeredOnStart) {
    _isTriggeredOnStart = true;
    startCoroutine(TriggerOnStart());
  }
}

engine::Routine RateUsPopupController::TriggerOnStart() {
  Log("Trigger OnStart after 3s...");
  co_await engine::realSeconds(3);
  Log("Trigger OnStart now.");
  // The automatic trigger counts as an event too, and it has to pass the same checks as any other
  // call.
  OpinionDialogShow(true, 0);
}

void RateUsPopupController::OnFbaseUpdated() {
  Log("OnFbaseUpdated");
  // Only the first update is used, so a later one does not move the allowed time.
  if (auto* r = remote()) r->onUpdated.remove(this, &RateUsPopupController::OnFbaseUpdated);
  _isSubscribed = false;
  // The delay counts from the start, not from the update: with a remote delay of 120 seconds and
  // an update after 20, the dialog is allowed after 120 seconds, not 140.
  nextTimeShow = _timeStart + std::chrono::seconds(showAfterSeconds());
  Log("Set NextTimeShow " + timeText(nextTimeShow) + " |  delay " +
      std::to_string(showAfterSeconds()));
}

// Both overloads must choose the same place, the store or the member, or a written count would not
// be read back.
std::int32_t RateUsPopupController::eventsCounter() const {
  if (_isSaveEventCountingBetweenSessions) return store().getInt(EVENTS_COUNTER_KEY, 0);
  return _eventsCounter;
}

void RateUsPopupController::eventsCounter(std::int32_t value) {
  if (_isSaveEventCountingBetweenSessions)
    store().setInt(EVENTS_COUNTER_KEY, value);
  else
    _eventsCounter = value;
}

void RateUsPopupController::AddEventCounter() {
  std::int32_t count = eventsCounter();
  // The count stops at INT32_MAX, because adding one more would overflow a signed integer.
  if (count < INT32_MAX) eventsCounter(count + 1);
  Log("you got " + std::to_string(eventsCounter()) + " wins");
}

std::int32_t RateUsPopupController::showAfterEventsCounted() {
  auto* r = remote();
  return r ? r->GetValue<std::int32_t>(FB_SHOW_AFTER_EVENTS_COUNTED) : _showAfterEventCounted;
}

std::int32_t RateUsPopupController::showAfterSeconds() {
  auto* r = remote();
  return r ? r->GetValue<std::int32_t>(FB_SHOW_AFTER_TIME_SECONDS) : _secondsToNextShowing;
}

// The number is drawn once, from 1 to 99, and stored, so a player stays on the same side of a
// given remote percentage in later runs. Debug mode gives 0 without storing it, but a number
// already stored still wins.
std::int32_t RateUsPopupController::_userRateUsPercent() {
  if (store().hasKey(USER_RATEUS_POPUP_PERCENT_KEY))
    return store().getInt(USER_RATEUS_POPUP_PERCENT_KEY, 0);
  if (_isDebug) return 0;
  static std::mt19937 random{std::random_device{}()};
  std::int32_t value = std::uniform_int_distribution<std::int32_t>(1, 99)(random);
  store().setInt(USER_RATEUS_POPUP_PERCENT_KEY, value);
  Log("User RateUs percent is " + std::to_string(value));
  return value;
}

void RateUsPopupController::_userRateUsPercent(std::int32_t value) {
  Log("User RateUs percent is changed");
  store().setInt(USER_RATEUS_POPUP_PERCENT_KEY, value);
}

bool RateUsPopupController::_isUserSayNo() const {
  if (!store().hasKey(USER_SAY_NO_KEY)) store().setInt(USER_SAY_NO_KEY, 0);
  return store().getInt(USER_SAY_NO_KEY, 0) == 1;
}

void RateUsPopupController::_isUserSayNo(bool value) {
  store().setInt(USER_SAY_NO_KEY, value ? 1 : 0);
}

bool RateUsPopupController::isAlreadyRated() const {
  return store().getInt(ALREADY_RATED_KEY, 0) == 1;
}

void RateUsPopupController::isAlreadyRated(bool value) {
  store().setInt(ALREADY_RATED_KEY, value ? 1 : 0);
}

bool RateUsPopupController::_isAllowedShowByTime() const {
  return engine::WallClock::now() > nextTimeShow;
}

bool RateUsPopupController::_isEnabledByExperiment() {
  auto* r = remote();
  std::int32_t p = r ? r->GetValue<std::int32_t>(FB_USER_SHOW_PERCENTAGE) : 0;
  Log("firebase percent is " + std::to_string(p));
  // With a remote value of 30, the numbers 1 to 30 pass and 31 to 99 do not; 99 or more lets
  // everyone with a drawn number through.
  return p >= _userRateUsPercent();
}

bool RateUsPopupController::_isDialogReady() {
  bool byTime = _isAllowedShowByTime();
  std::int32_t events = eventsCounter();
  std::int32_t required = showAfterEventsCounted();
  // Reaching the required count is enough: with 3 required, the third event makes the dialog ready
  // if the time has passed too.
  if (byTime && events >= required) {
    Log("Dialog ready! (" + std::to_string(events) + "/" + std::to_string(required));
    return true;
  }
  Log(std::string("Dialog not ready. Time: ") + yesNo(byTime) +
      " (now: " + timeText(engine::WallClock::now()) + " next show: " + timeText(nextTimeShow) +
      "delay " + std::to_string(showAfterSeconds()) + "  events: " + std::to_string(events) + "/" +
      std::to_string(_showAfterEventCounted));
  return false;
}

void RateUsPopupController::OpinionDialogShow(bool isAddEvent, float delay) {
  startOnce();
  // The event is counted before the checks, so it can be the one that reaches the required number,
  // and it counts even when no dialog follows.
  if (isAddEvent) AddEventCounter();
  bool enabled = _isEnabledByExperiment();
  bool ready = _isDialogReady();
  Log(std::string(yesNo(enabled)) + " " + yesNo(ready));
  // The two stored answers outlast the run, so a No or a Yes to rating blocks the prompt in later
  // sessions as well.
  if (!enabled || !ready || _isUserSayNo() || isAlreadyRated()) return;
  // A zero, negative or tiny delay opens the dialog within this call, without a coroutine.
  if (delay <= 0.0001f) {
    OpinionDialog();
  } else {
    engine::Ref<RateUsPopupController> self(this);
    startCoroutine(ActionDelayed(
        [self] {
          if (auto* controller = self.get()) controller->OpinionDialog();
        },
        delay));
  }
}

// The action is taken by value so that it lives in the coroutine's frame during the wait; a
// reference to the caller's temporary would dangle.
engine::Routine RateUsPopupController::ActionDelayed(Action a, float delay) {
  co_await engine::seconds(delay);
  if (a) a();
}

void RateUsPopupController::OpinionDialog() {
  Log("Opinion Dialog showing");
  // Time and count restart when the dialog opens, whatever the answer, so the next prompt needs a
  // full wait and a full count.
  nextTimeShow = engine::WallClock::now() + std::chrono::seconds(showAfterSeconds());
  Log("Next show allowed at: " + timeText(nextTimeShow));
  eventsCounter(0);
  report("ask_opinion_dialog_show");
  engine::Ref<RateUsPopupController> self(this);
  // The call-backs follow the button order, so the first belongs to No. A dismissal stores
  // nothing, and the player can be asked again later.
  MobileNativePopupsController::instance()->ShowDialog(
      "", "Do you like the game?", "No", "Yes",
      [self] {
        if (auto* c = self.get()) {
          c->report("ask_opinion_dialog_No_press");
          c->_isUserSayNo(true);
        }
      },
      [self] {
        if (auto* c = self.get()) {
          c->report("ask_opinion_dialog_yes_press");
          c->RateUsDialogShow();
        }
      },
      [self] {
        if (auto* c = self.get()) c->Log("DISMISS");
      });
}

void RateUsPopupController::RateUsDialogShow() {
  Log("RateUsDialog showing");
  report("rate_dialog_show");
  // Events counted while the first dialog was open are cleared as well.
  eventsCounter(0);
  engine::Ref<RateUsPopupController> self(this);
  MobileNativePopupsController::instance()->ShowRate(
      "Rate Us!", "Please rate us on the Play Store", "Yes", "No", "Later",
      [self] {
        if (auto* c = self.get()) {
          c->report("rate_dialog_yes_press");
          // Stored at the press of Yes; whether a rating was really given is not known here.
          c->isAlreadyRated(true);
        }
      },
      [self] {
        if (auto* c = self.get()) {
          c->report("rate_dialog_no_press");
          c->_isUserSayNo(true);
        }
      },
      [self] {
        if (auto* c = self.get()) {
          c->Log("LATER_CHOISE");
          c->report("rate_dialog_later_press");
          // Later stores no answer but restarts the wait from the press. With a delay of 60
          // seconds, an opinion dialog opened at 0 and Later pressed at 10, the next prompt is
          // allowed after 70, not 60.
          c->nextTimeShow = engine::WallClock::now() + std::chrono::seconds(c->showAfterSeconds());
        }
      });
}
