#pragma once

#include <deque>
#include <string>

#include "ads/singleton_mono.hpp"
#include "engine/system/log.hpp"
#include "engine/time/routine.hpp"
#include "services/gdpr_consent.hpp"

// An analytics service that holds its events back until the player's analytics consent and
// the service's own readiness allow, then sends them one a frame. T is the concrete service,
// T_params the form of one event's parameters.
template <class T, class T_params>
class GdprDependAnalyticsService : public SingletonMono<T> {
 public:
  struct EventType {
    std::string name = {};
    T_params parameters = {};
  };

  bool _isLog = true;
  // With true every event leaves without consent; only for builds that ask nobody.
  bool isIgnoreConsent = false;
  std::string _name = {};
  bool _isConsentSet = false;
  bool _isConsentAnalytics = false;
  bool isQuit = false;
  bool _isQueueChecking = false;
  std::deque<EventType> queue = {};

  bool _isConsentAllowed() const {
    return isIgnoreConsent || (_isConsentSet && _isConsentAnalytics);
  }

  void LogEvent(const std::string& name, T_params parameters) {
    Log("LogEvent: " + name);
    // While queued events wait, a new one goes behind them so the order holds.
    if (_isConsentAllowed() && !_isQueueChecking && CheckConditions()) {
      Log("Send event: " + name);
      SendEvent(name, parameters);
      return;
    }
    Log("No consent or conditions not met! Add to queue.");
    queue.push_back(EventType{name, std::move(parameters)});
    if (!_isQueueChecking) {
      Log("Waiting to send queue not started. Start waiting...");
      // Set here, not only inside the routine, so a second event of this frame starts no other.
      _isQueueChecking = true;
      this->startCoroutine(sendQueue());
    }
  }
  void LogEvent(T_params parameters) { LogEvent("", std::move(parameters)); }

  void Log(const std::string& msg) const {
    if (_isLog) engine::Log::info("Analytics", "Analytics [" + _name + "]: " + msg);
  }

  virtual void OnInitialization() {}
  virtual void onConsentAnalytics(bool answer) {
    Log(std::string("onConsentAnalytics ") + (answer ? "True" : "False"));
    _isConsentSet = true;
    _isConsentAnalytics = answer;
    if (!isIgnoreConsent) {
      Log("Initialization...");
      OnInitialization();
    }
  }
  virtual bool CheckConditions() { return true; }
  virtual void SendEvent(const std::string& name, const T_params& parameters) = 0;

  // The first frame.
  void start() override {
    if (isIgnoreConsent) {
      Log("Initialization...");
      OnInitialization();
      return;
    }
    this->startCoroutine(subscribeToConsent());
  }

  void onDestroy() override {
    if (!isQuit)
      if (GDPRConsent* consent = _consent.get())
        consent->OnAnalyticsConsent.remove(this, &GdprDependAnalyticsService::onConsentAnalytics);
    SingletonMono<T>::onDestroy();
  }

 private:
  // The consent object may come with a later scene; and an answer that came before this
  // service subscribed is read at once instead of waited for.
  engine::Routine subscribeToConsent() {
    while (!GDPRConsent::instance())
      co_await engine::nextFrame();
    GDPRConsent* consent = GDPRConsent::instance();
    _consent = consent;
    consent->OnAnalyticsConsent.add(this, &GdprDependAnalyticsService::onConsentAnalytics);
    if (consent->_isConsentAnalyticsSet) onConsentAnalytics(consent->_isConsentAnalytics);
  }

  engine::Routine sendQueue() {
    Log("Start waiting for send queue!");
    _isQueueChecking = true;
    Log("Wait consent..");
    if (!isIgnoreConsent && !_isConsentSet) {
      Log("Start waiting consent...");
      while (!_isConsentSet)
        co_await engine::nextFrame();
      Log("Waiting consent set - OK!");
    }
    Log("Wait conditions...");
    while (!CheckConditions())
      co_await engine::nextFrame();
    Log("Waiting consent and conditions OK!");
    Log("Sending events...");
    if (_isConsentAllowed()) {
      while (!queue.empty()) {
        EventType event = std::move(queue.front());
        queue.pop_front();
        SendEvent(event.name, event.parameters);
        co_await engine::nextFrame();
      }
    } else {
      queue.clear();
    }
    _isQueueChecking = false;
    Log("Events queue sended OK!");
  }

  engine::Ref<GDPRConsent> _consent = {};
};
