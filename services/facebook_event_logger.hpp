#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "services/gdpr_depend_analytics_service.hpp"

// The social SDK: app activation at start and on every return from pause, and consent-gated
// app events.
class FacebookEventLogger : public GdprDependAnalyticsService<FacebookEventLogger, nlohmann::json> {
 public:
  void AwakeSingleton() override;
  void onApplicationPause(bool paused) override;

  void OnInitialization() override;
  bool CheckConditions() override;
  void SendEvent(const std::string& name, const nlohmann::json& parameters) override;

  void LogFacebookEvent(const std::string& name, const nlohmann::json& parameters);

 private:
  void activateApp();
};
