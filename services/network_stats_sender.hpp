#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/web_request.hpp"
#include "engine/system/clock.hpp"
#include "services/gdpr_depend_analytics_service.hpp"

// The query of one statistics request after "game_id" and "gaid", in order.
using StatsQuery = std::vector<std::pair<std::string, std::string>>;

// Reports the player's progress to the statistics server as HTTP GET requests, consent-gated.
// The server is the setting stats.host (empty: nothing is sent) over stats.scheme ("https").
// Each event is its query; the address is made when it is sent, so it carries the advertising
// identifier known by then.
class NetworkStatsSender : public GdprDependAnalyticsService<NetworkStatsSender, StatsQuery> {
 public:
  static constexpr const char* kPath = "/game_progress";

  std::string _gaid = {};
  bool _isGaidSet = false;
  std::int32_t _scoreMultiplier = 1;
  engine::WallClock::TimePoint _multiplierStartsTime = {};
  std::int32_t _multiplierDuration = 0;
  bool _isMultiplierSet = false;
  float _timeLastSend = 0;
  std::int32_t _scoreDelayed = 0;
  float _cooldown = 10;
  bool _isIgnoreOnCooldown = false;

  void AwakeSingleton() override;
  void onDestroy() override;

  void OnInitialization() override;
  bool CheckConditions() override { return _isGaidSet; }
  void SendEvent(const std::string& name, const StatsQuery& parameters) override;

  void SubmitScore(int score, bool isNewRecord);
  void SubmitAmount(int amount, bool isNewRecord);
  void SubmitScoreAmount(int score, int amount, bool isNewRecord);
  void SubmitCustomStats(const StatsQuery& stats, bool isNewRecord);
  void SubmitScoreCooldown(int score, bool isNewRecord);
  void SubmitScoreCooldownForced(bool isNewRecord);
  void SubmitScoreAmountCooldownForced(int amount, bool isNewRecord);
  void SetScoreMultiplier(int multiplier, int seconds);
  void SetScoreMultiplier(int multiplier);
  std::int32_t GetScoreMultiplied(int score);

  // The whole address of one request; empty when the host is unusable.
  static std::string RequestUrl(std::string_view scheme, std::string_view host,
                                std::string_view gameId, std::string_view gaid,
                                const StatsQuery& query);
  static std::string PercentEncode(std::string_view text);

  // Requests not yet answered; for tests.
  std::size_t requestsInFlight() const;

 private:
  void submit(StatsQuery query);
  std::vector<engine::WebRequestHandle> _requests;
  bool _noHostLogged = false;
};
