/*
 * Offers the game typed calls for scores, amounts and finished levels, which are reduced to a name
 * and a list of text statistics. Readiness is written by a subscription made in start() and read
 * by CheckConditions(); the subscription must be removed in onDestroy().
 */
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/analytics.hpp"
#include "services/firebase_initializer.hpp"
#include "services/gdpr_depend_analytics_service.hpp"

// Firebase analytics events of the game, consent-gated.
class FirebaseLogger
    : public GdprDependAnalyticsService<FirebaseLogger, std::vector<platform::AnalyticsParameter>> {
 public:
  // Text statistics in insertion order.
  using Stats = std::vector<std::pair<std::string, std::string>>;

  // Wait for the analytics service's readiness before sending.
  bool isDependencyResolve = true;
  // Atomic because the readiness callback may run on a worker thread while CheckConditions() reads
  // it elsewhere.
  std::atomic<bool> _isFirebaseReady{false};

  void AwakeSingleton() override;
  void start() override;
  void onDestroy() override;

  void OnInitialization() override {}
  bool CheckConditions() override;
  void SendEvent(const std::string& name,
                 const std::vector<platform::AnalyticsParameter>& parameters) override;

  void SubmitCustomStats(const Stats& stats, const std::string& parameterName);
  void LogLevelComplete(int level, float time, const std::string& gamemode,
                        const std::string& difficulty);
  void SubmitScore(int score, bool isNewRecord);
  void SubmitAmount(int amount, bool isNewRecord);
  void SubmitScoreAmount(int score, int amount, bool isNewRecord);

  static std::string GameId();
  bool isDependencyReady() { return CheckConditions(); }

 private:
  // Null when no initializer existed at start(); then there is nothing to unsubscribe.
  std::shared_ptr<FirebaseInitializer::State> _initializer = {};
};
