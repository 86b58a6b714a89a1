/*
 * Turns game statistics into analytics events. The Submit and LogLevelComplete calls build key and
 * text pairs, SubmitCustomStats() puts the item id and game id in front, and the list goes to the
 * inherited LogEvent(); SendEvent() is the override that hands an event to the analytics service.
 * start() subscribes to the service's readiness, which CheckConditions() reports, and onDestroy()
 * ends that subscription.
 */
#include "services/firebase_logger.hpp"

#include <sstream>

#include "engine/io/component_registry.hpp"
#include "engine/system/application.hpp"
#include "services/firebase_initializer.hpp"

SPLASH_COMPONENT(FirebaseLogger)
    .field("_isLog", &FirebaseLogger::_isLog)
    .field("isIgnoreConsent", &FirebaseLogger::isIgnoreConsent)
    .field("isDependencyResolve", &FirebaseLogger::isDependencyResolve);

void FirebaseLogger::AwakeSingleton() {
  _name = "FirebaseLogger";
}

void FirebaseLogger::start() {
  GdprDependAnalyticsService::start();
  if (auto* init = FirebaseInitializer::instance()) {
    _initializer = init->state();
    // The callback holds a bare this, so onDestroy() must remove it before the object goes.
    init->subscribeReady(this, [this] { _isFirebaseReady = true; });
  }
}

void FirebaseLogger::onDestroy() {
  if (_initializer) _initializer->onFirebaseInitialized.remove(this);
  GdprDependAnalyticsService::onDestroy();
}

bool FirebaseLogger::CheckConditions() {
  // With isDependencyResolve off, readiness is not waited for.
  return !isDependencyResolve || _isFirebaseReady.load();
}

void FirebaseLogger::SendEvent(const std::string& name,
                               const std::vector<platform::AnalyticsParameter>& parameters) {
  platform::Analytics::current().logEvent(name, parameters);
}

std::string FirebaseLogger::GameId() {
  return engine::Application::identifier();
}

void FirebaseLogger::SubmitCustomStats(const Stats& stats, const std::string& parameterName) {
  engine::Log::info("Analytics", "FirebaseLogger: Submit firebase stats");
  std::vector<platform::AnalyticsParameter> parameters;
  // Two more than the statistics, for the item id and game id added first.
  parameters.reserve(stats.size() + 2);
  parameters.push_back({platform::kParameterItemId, 0});
  parameters.push_back({"game_id", GameId()});
  for (const auto& [key, value] : stats)
    parameters.push_back({key, value});
  LogEvent(parameterName, std::move(parameters));
}

void FirebaseLogger::LogLevelComplete(int level, float time, const std::string& gamemode,
                                      const std::string& difficulty) {
  std::ostringstream seconds;
  // Default stream formatting keeps six significant digits: 12.5 gives "12.5" and 1234.567 gives
  // "1234.57".
  seconds << time;
  // The list keeps its order, so the event has seven parameters: item id, game id, then these
  // five.
  SubmitCustomStats({{platform::kParameterItemName, "level_complete"},
                     {"level", std::to_string(level)},
                     {"completition_time", seconds.str()},
                     {"game_mode", gamemode},
                     {"difficulty", difficulty}},
                    "level_complete");
}

void FirebaseLogger::SubmitScore(int score, bool) {
  SubmitCustomStats({{"score", std::to_string(score)}}, "level_complete");
}

void FirebaseLogger::SubmitAmount(int amount, bool) {
  SubmitCustomStats({{"amount", std::to_string(amount)}}, "level_complete");
}

void FirebaseLogger::SubmitScoreAmount(int score, int amount, bool) {
  SubmitCustomStats({{"score", std::to_string(score)}, {"amount", std::to_string(amount)}},
                    "level_complete");
}
