/*
 * Turns scores, amounts and custom pairs into query lists and sends each as one GET request once
 * the base class lets it through. Submissions end in submit(), whose LogEvent() call either sends
 * at once or queues; both ways lead to SendEvent(), which builds the address and starts the
 * request. Events wait for the identifier request begun in OnInitialization(), because
 * CheckConditions() reads _isGaidSet. The multiplier is applied when a score is submitted, so a
 * queued event keeps the value of that moment.
 */
#include "services/network_stats_sender.hpp"

#include <algorithm>
#include <cctype>

#include "engine/io/component_registry.hpp"
#include "engine/net/web_request.hpp"
#include "engine/system/application.hpp"
#include "engine/time/time.hpp"
#include "platform/analytics/advertising_id.hpp"
#include "platform/settings/settings.hpp"

SPLASH_COMPONENT(NetworkStatsSender)
    .field("_isLog", &NetworkStatsSender::_isLog)
    .field("isIgnoreConsent", &NetworkStatsSender::isIgnoreConsent)
    .field("_cooldown", &NetworkStatsSender::_cooldown)
    .field("_isIgnoreOnCooldown", &NetworkStatsSender::_isIgnoreOnCooldown);

namespace {

constexpr const char* kLog = "Analytics";

const char* flag(bool value) {
  return value ? "True" : "False";
}

// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port: nothing that
// could carry a path, a query or credentials into the address.
bool usableHost(std::string_view host) {
  // all_of is true for an empty range, so an empty host has to be refused first.
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

// With a cool-down of 10 the last send is set to -10, so a submit at time 4 sees 14 seconds
// elapsed and goes out.
void NetworkStatsSender::AwakeSingleton() {
  _name = "NetworkStatsSender";
  // The first cool-down submit passes.
  _timeLastSend = -_cooldown;
}

void NetworkStatsSender::onDestroy() {
  _requests.clear();  // aborts what is still in flight; no completion runs for a dead sender
  GdprDependAnalyticsService::onDestroy();
}

// The base class calls this after the consent answer, or from start() when consent is ignored. The
// identifier may arrive later, so the call-back holds a Ref and does nothing once the sender is
// gone.
void NetworkStatsSender::OnInitialization() {
  engine::Ref<NetworkStatsSender> self(this);
  platform::AdvertisingId::current().request(
      [self](const std::string& id, bool trackingEnabled, const std::string& error) {
        NetworkStatsSender* s = self.get();
        if (!s) return;
        // The identifier goes out only when the device gave it and the player allows tracking.
        s->_gaid = error.empty() && trackingEnabled ? id : "";
        // Set on an error or a tracking refusal as well, with _gaid left empty. Otherwise
        // CheckConditions() would stay false and the queue would wait for ever.
        s->_isGaidSet = true;
      });
}

// Works byte by byte: letters, digits and - _ . ~ pass, and any other byte becomes % and two hex
// digits. A slash is 47, so 47 >> 4 = 2 and 47 & 15 = 15 give %2F. The unsigned type keeps bytes
// above 127 from becoming negative indexes.
std::string NetworkStatsSender::PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string NetworkStatsSender::RequestUrl(std::string_view scheme, std::string_view host,
                                           std::string_view gameId, std::string_view gaid,
                                           const StatsQuery& query) {
  // The host goes into the address unencoded, so it is checked here. The empty result is what
  // tells SendEvent() to send nothing.
  if (!usableHost(host) || (scheme != "https" && scheme != "http")) return {};
  std::string url = std::string(scheme) + "://" + std::string(host) + kPath;
  url += "?game_id=" + PercentEncode(gameId) + "&gaid=" + PercentEncode(gaid);
  // Pairs keep their order, so score 20 with no record appends &score=20&is_new_record=False.
  for (const auto& [name, value] : query)
    url += "&" + PercentEncode(name) + "=" + PercentEncode(value);
  return url;
}

// Finished handles stay in the list until the next SendEvent(), so its size alone would count too
// many.
std::size_t NetworkStatsSender::requestsInFlight() const {
  return static_cast<std::size_t>(
      std::count_if(_requests.begin(), _requests.end(), [](const auto& r) { return !r.isDone(); }));
}

void NetworkStatsSender::SendEvent(const std::string&, const StatsQuery& parameters) {
  // Host and scheme are read for each event, so a changed setting applies from the next one. An
  // event that finds no usable host is dropped, not queued again.
  std::string host = platform::Settings::getString("stats.host", "");
  if (host.empty()) {
    // The missing host is logged once per sender, not for each event.
    if (!_noHostLogged)
      engine::Log::info(
          kLog, "Analytics [" + _name + "]: no statistics host (stats.host); nothing is sent");
    _noHostLogged = true;
    return;
  }
  std::string url = RequestUrl(platform::Settings::getString("stats.scheme", "https"), host,
                               engine::Application::identifier(), _gaid, parameters);
  if (url.empty()) {
    engine::Log::warning(kLog, "Analytics [" + _name + "]: stats.host \"" + host +
                                   "\" or stats.scheme is not usable; nothing is sent");
    return;
  }
  // Finished handles are dropped here, which keeps the list from growing over a long run. The
  // unfinished ones must stay, since onDestroy() aborts them by clearing the list.
  std::erase_if(_requests, [](const auto& r) { return r.isDone(); });
  Log("Send Request ");
  std::string name = _name;
  engine::Ref<NetworkStatsSender> self(this);
  Log("Send Request SENDED");
  _requests.push_back(engine::WebClient::send(
      engine::WebRequest::get(url), [self, name](const engine::WebResponse& response) {
        // A failure is logged as a warning even with _isLog off, and the event is not sent again.
        if (response.result != engine::WebResponse::Result::Success) {
          engine::Log::warning(kLog, "= Request Error: " + response.error);
          return;
        }
        if (auto* s = self.get()) s->Log("= Request responce: " + response.body);
      }));
}

std::int32_t NetworkStatsSender::GetScoreMultiplied(int score) {
  Log("SCORE " + std::to_string(score) + " MULT " + std::to_string(_scoreMultiplier));
  // Expiry is noticed only when a score is submitted. With a multiplier of 2 for 60 seconds, a
  // score of 50 gives 100 up to and including second 60, and 50 after that.
  if (_isMultiplierSet && engine::WallClock::now() >
                              _multiplierStartsTime + std::chrono::seconds(_multiplierDuration)) {
    _scoreMultiplier = 1;
    _isMultiplierSet = false;
  }
  return score * _scoreMultiplier;
}

void NetworkStatsSender::submit(StatsQuery query) {
  LogEvent("", std::move(query));
}

void NetworkStatsSender::SubmitScore(int score, bool isNewRecord) {
  submit(
      {{"score", std::to_string(GetScoreMultiplied(score))}, {"is_new_record", flag(isNewRecord)}});
}

void NetworkStatsSender::SubmitAmount(int amount, bool isNewRecord) {
  submit({{"amount", std::to_string(amount)}, {"is_new_record", flag(isNewRecord)}});
}

void NetworkStatsSender::SubmitScoreAmount(int score, int amount, bool isNewRecord) {
  submit({{"score", std::to_string(GetScoreMultiplied(score))},
          {"amount", std::to_string(amount)},
          {"is_new_record", flag(isNewRecord)}});
}

void NetworkStatsSender::SubmitCustomStats(const StatsQuery& stats, bool isNewRecord) {
  // The caller's list is const, so the record flag is added to a copy, as its last pair.
  StatsQuery query = stats;
  query.emplace_back("is_new_record", flag(isNewRecord));
  submit(std::move(query));
}

// Scores add up until the cool-down has passed. With a cool-down of 10 and the last send at 20, a
// score of 5 at 24 is kept and a 7 at 31 sends 12. With _isIgnoreOnCooldown the 5 is dropped and
// only 7 goes out. SubmitScore() multiplies the whole sum by the multiplier in force at that
// moment.
void NetworkStatsSender::SubmitScoreCooldown(int score, bool isNewRecord) {
  _scoreDelayed += score;
  float elapsed = engine::Time::time() - _timeLastSend;
  if (_cooldown < elapsed) {
    Log("SubmitScoreCooldown " + std::to_string(_scoreDelayed));
    _timeLastSend = engine::Time::time();
    SubmitScore(_scoreDelayed, isNewRecord);
    _scoreDelayed = 0;
  } else if (!_isIgnoreOnCooldown) {
    Log("Not submit - cooldown: " + std::to_string(elapsed) +
        " delayed: " + std::to_string(_scoreDelayed));
  } else {
    Log("Not submit - cooldown: " + std::to_string(elapsed));
    _scoreDelayed = 0;
  }
}

void NetworkStatsSender::SubmitScoreCooldownForced(bool isNewRecord) {
  Log("Force SubmitScoreCooldown " + std::to_string(_scoreDelayed));
  // The cool-down restarts even when no score is waiting and nothing is sent.
  _timeLastSend = engine::Time::time();
  if (_scoreDelayed > 0) {
    SubmitScore(_scoreDelayed, isNewRecord);
    _scoreDelayed = 0;
  }
}

// Works as SubmitScoreCooldownForced() does, but the amount joins the gathered score in one
// request.
void NetworkStatsSender::SubmitScoreAmountCooldownForced(int amount, bool isNewRecord) {
  Log("Force SubmitScoreCooldown " + std::to_string(_scoreDelayed));
  _timeLastSend = engine::Time::time();
  if (_scoreDelayed > 0) {
    SubmitScoreAmount(_scoreDelayed, amount, isNewRecord);
    _scoreDelayed = 0;
  }
}

void NetworkStatsSender::SetScoreMultiplier(int multiplier, int seconds) {
  _scoreMultiplier = multiplier;
  _multiplierStartsTime = engine::WallClock::now();
  _multiplierDuration = seconds;
  _isMultiplierSet = true;
}

void NetworkStatsSender::SetScoreMultiplier(int multiplier) {
  _scoreMultiplier = multiplier;
  // Clearing the flag ends an earlier timed multiplier, whose expiry would otherwise set this one
  // back to 1.
  _isMultiplierSet = false;
}
