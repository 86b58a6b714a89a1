/*
 * Activates the social SDK at awake and on each resume, and forwards analytics events to it. If
 * the SDK is not initialized yet, activateApp() starts its initialization and activates from the
 * completion callback. CheckConditions() reports the SDK's state, and LogFacebookEvent() enters
 * through the inherited LogEvent() rather than calling SendEvent() itself.
 */
#include "services/facebook_event_logger.hpp"

#include "engine/io/component_registry.hpp"
#include "platform/analytics/analytics.hpp"

SPLASH_COMPONENT(FacebookEventLogger)
    .field("_isLog", &FacebookEventLogger::_isLog)
    .field("isIgnoreConsent", &FacebookEventLogger::isIgnoreConsent);

void FacebookEventLogger::AwakeSingleton() {
  _name = "FacebookEventLogger";
  activateApp();
}

void FacebookEventLogger::onApplicationPause(bool paused) {
  if (!paused) activateApp();
}

void FacebookEventLogger::activateApp() {
  platform::SocialEvents& sdk = platform::SocialEvents::current();
  if (sdk.isInitialized()) {
    Log("Facebook initialized. ActivateApp.");
    sdk.activateApp();
    return;
  }
  Log("Facebook not initialized - Init");
  engine::Ref<FacebookEventLogger> self(this);
  sdk.init([self] {
    // The component may be gone when initialization ends: its log line is then skipped, but the
    // app is still activated.
    if (auto* s = self.get()) s->Log("Activate app after init");
    platform::SocialEvents::current().activateApp();
  });
}

void FacebookEventLogger::OnInitialization() {
  Log("OnInitialization");
}

bool FacebookEventLogger::CheckConditions() {
  return platform::SocialEvents::current().isInitialized();
}

void FacebookEventLogger::SendEvent(const std::string& name, const nlohmann::json& parameters) {
  platform::SocialEvents::current().logAppEvent(name, std::nullopt, parameters);
}

void FacebookEventLogger::LogFacebookEvent(const std::string& name,
                                           const nlohmann::json& parameters) {
  LogEvent(name, parameters);
}
