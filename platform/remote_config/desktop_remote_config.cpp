/*
 * Fetches a JSON document of settings and holds it until the game activates it. FetchAsync()
 * checks the address and sends the request; answered() validates the reply and parks it in
 * fetched_, fetchedDocument_ and fetchedFiles_. ActivateFetched() moves the values into active_
 * and writes the document and derived files to disk, where loadKept() finds the document at the
 * next start. GetValue() sees only active_ and the defaults, so a fetch alone never changes what
 * the game reads. done_ holds the callback of the one request that may run at a time.
 */
#include "platform/remote_config/desktop_remote_config.hpp"

#include "engine/io/json_limits.hpp"
#include "engine/net/main_thread.hpp"
#include "engine/system/clock.hpp"
#include "engine/system/log.hpp"
#include "platform/remote_config/atomic_file.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

constexpr std::string_view kLog = "RemoteConfig";
constexpr std::string_view kUrlSetting = "remote_config.url";
constexpr std::string_view kTimeoutSetting = "remote_config.timeout";
constexpr float kDefaultTimeoutSeconds = 10;

// The address without its query, which may carry a caller's token.
std::string shownAddress(const std::string& url) {
  // With neither mark present the search gives npos, and substr then returns the whole address.
  return url.substr(0, url.find_first_of("?#"));
}

// The values decide prices and offers, so they come over https; plain http only from this
// machine (tests, a local server during development).
bool isAllowedAddress(const std::string& url) {
  // rfind with position 0 tests only the start of the text. The match is case-sensitive, so an
  // upper-case scheme is refused.
  if (url.rfind("https://", 0) == 0) return true;
  if (url.rfind("http://", 0) != 0) return false;
  std::string rest = url.substr(7);
  std::string host = rest.substr(0, rest.find_first_of("/?#"));
  // Anything before the last @ is user information, not the host: "localhost@other" must be judged
  // as "other".
  if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  // Tested before the port is cut off, since that cut at the first colon would break an IPv6
  // address apart.
  if (host.rfind("[::1]", 0) == 0) return true;
  host = host.substr(0, host.find(':'));
  bool dotted = !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
  return host == "localhost" || (dotted && host.rfind("127.", 0) == 0);
}

// Strings are returned bare, since dump() would put quotes around them. Other values become
// compact JSON: 12 gives "12", and an array or object gives its JSON text.
std::string valueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value.dump();
}

}  // namespace

std::optional<std::map<std::string, std::string>> remoteConfigValues(const nlohmann::json& document,
                                                                     std::string& problem) {
  if (!document.is_object()) {
    problem = "it is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (auto& [key, value] : document.items()) {
    if (value.is_null()) {
      // One null refuses the whole document; no partial set of values is returned.
      problem = "\"" + key + "\" has no value";
      return std::nullopt;
    }
    values[key] = valueText(value);
  }
  return values;
}

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {
  // Without an address the remote side is off: the kept values are not used either.
  if (!Settings::getString(kUrlSetting).empty()) loadKept();
}

void DesktopRemoteConfig::loadKept() {
  std::error_code ec;
  auto file = keptValuesFile();
  // No file is the normal state before the first activation, so it is not logged.
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  auto document = engine::readJsonFile(file.string(), error);
  std::optional<std::map<std::string, std::string>> values;
  // The kept file passes the same check as a fetched document, and active_ is replaced only after
  // both reading and checking succeeded.
  if (document) values = remoteConfigValues(*document, error);
  if (!values) {
    engine::Log::warning(
        kLog, "Remote config: " + file.string() + ": " + error + "; the kept values are not used");
    return;
  }
  active_ = std::move(*values);
}

void DesktopRemoteConfig::SetDefaults(const Defaults& defaults) {
  defaults_ = defaults;
}

void DesktopRemoteConfig::FetchAsync(std::chrono::seconds /*cacheExpiration*/, FetchDone done) {
  // Every fetch goes to the server: the desktop keeps no cache of answers, only the activated
  // values, so the cache expiry has nothing to expire.
  if (request_ && !request_.isDone()) {
    // done_ has room for one callback, so a call during a running request sends nothing and leaves
    // the first caller's callback in place. Its own callback is posted with Completed, and Info()
    // reads Pending until the running request is answered.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    engine::MainThread::post([done] {
      if (done) done(FetchOutcome::Completed);
    });
    return;
  }
  std::string url = Settings::getString(kUrlSetting);
  if (url.empty()) {
    engine::Log::info(kLog, "Remote config: no address (remote_config.url); defaults only");
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    engine::MainThread::post([done] {
      if (done) done(FetchOutcome::Faulted);
    });
    return;
  }
  if (!isAllowedAddress(url)) {
    // Logged through shownAddress(), so the query stays out of the log.
    engine::Log::warning(kLog, "Remote config: " + shownAddress(url) +
                                   " is refused: only https (http on this machine); defaults "
                                   "and the last values only");
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    engine::MainThread::post([done] {
      if (done) done(FetchOutcome::Faulted);
    });
    return;
  }
  float timeout = Settings::getFloat(kTimeoutSetting, kDefaultTimeoutSeconds);
  // Written as a negated test so that NaN falls back to the default too, along with zero and
  // negative numbers.
  if (!(timeout > 0)) timeout = kDefaultTimeoutSeconds;
  auto request = engine::WebRequest::get(url);
  // Converted to whole milliseconds: a setting of 2.5 becomes 2500.
  request.timeout = std::chrono::milliseconds(static_cast<long long>(timeout * 1000));
  request.headers.push_back({"Accept", "application/json"});
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // Stored before the request is sent, because answered() and failed() take the callback from
  // here.
  done_ = std::move(done);
  std::string where = shownAddress(url);
  request_ = engine::WebClient::send(
      std::move(request), [this, where](const engine::WebResponse& r) { answered(r, where); });
}

void DesktopRemoteConfig::failed(FetchFailureReason reason) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
  // Moved out and cleared before the call, so a callback that starts another fetch can store its
  // own done_ without having it wiped afterwards.
  auto done = std::move(done_);
  done_ = {};
  // An unusable document still counts as a completed fetch, because the server did answer; the
  // caller learns of the refusal from Info(). Other reasons end as Faulted.
  if (done)
    done(reason == FetchFailureReason::Invalid ? FetchOutcome::Completed : FetchOutcome::Faulted);
}

void DesktopRemoteConfig::answered(const engine::WebResponse& response, const std::string& where) {
  if (!response.succeeded()) {
    // A timeout is named first, then a status if there was one (503 gives "answered 503"), and
    // otherwise the transport's own error.
    std::string why = response.timedOut ? "timed out"
                      : response.status ? "answered " + std::to_string(response.status)
                                        : response.error;
    engine::Log::warning(kLog, "Remote config: fetch from " + where + " failed (" + why +
                                   "); the last values are kept");
    failed(FetchFailureReason::Error);
    return;
  }
  std::string problem;
  auto document = engine::parseJson(response.body, problem);
  std::optional<std::map<std::string, std::string>> values;
  if (document) values = remoteConfigValues(*document, problem);
  // Starts as an empty list rather than none, so that without a cacheFiles_ hook the check below
  // passes. Only the hook can turn it into none, and it runs only on a document whose values were
  // accepted.
  std::optional<std::vector<RemoteCacheFile>> files = std::vector<RemoteCacheFile>{};
  if (values && cacheFiles_) files = cacheFiles_(*document, problem);
  if (!values || !files) {
    engine::Log::warning(kLog, "Remote config: the answer from " + where + " is refused (" +
                                   problem + "); the last values are kept");
    failed(FetchFailureReason::Invalid);
    return;
  }
  // The three are replaced together and only after all checks, so they always describe the same
  // document. A fetch that was never activated is simply overwritten.
  fetched_ = std::move(*values);
  fetchedFiles_ = std::move(*files);
  fetchedDocument_ = std::move(*document);
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.fetchTime = engine::WallClock::now();
  auto done = std::move(done_);
  done_ = {};
  if (done) done(FetchOutcome::Completed);
}

bool DesktopRemoteConfig::ActivateFetched() {
  // Each fetched set is activated once: a second call without a new fetch returns false and
  // touches no file.
  if (!fetched_) return false;
  active_ = std::move(*fetched_);
  fetched_.reset();
  std::string error;
  // The document itself is kept, not the map of texts, so numbers and booleans keep their JSON
  // types on disk. A failed write is only logged: the values are active for this run all the same.
  if (!writeFileAtomically(keptValuesFile(), fetchedDocument_->dump(), error))
    engine::Log::warning(kLog, "Remote config: " + error);
  fetchedDocument_.reset();
  for (auto& file : fetchedFiles_) {
    if (file.content) {
      if (!writeFileAtomically(file.path, *file.content, error))
        engine::Log::warning(kLog, "Remote config: " + error);
    } else {
      std::error_code ec;
      // The result is ignored; a file that is already gone is what was wanted.
      std::filesystem::remove(file.path, ec);
    }
  }
  fetchedFiles_.clear();
  return true;
}

ConfigValue DesktopRemoteConfig::GetValue(std::string_view key) const {
  std::string k(key);
  // An activated value wins even if its text is empty. A key found in neither map gives empty text
  // with StaticValue as its source.
  if (auto it = active_.find(k); it != active_.end()) return {it->second, ValueSource::RemoteValue};
  if (auto it = defaults_.find(k); it != defaults_.end())
    return {defaultText(it->second), ValueSource::DefaultValue};
  return {};
}

}  // namespace platform
