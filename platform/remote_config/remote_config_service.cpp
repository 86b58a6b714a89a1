/*
 * Turns configuration text into numbers and booleans, and holds the one installed service behind
 * current(). When nothing is installed, current() creates a fallback that answers registered
 * defaults and reports each fetch as faulted. Conversions never throw on bad text; they give 0 or
 * false instead.
 */
#include "platform/remote_config/remote_config_service.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/system/log.hpp"

namespace platform {

namespace {

std::string trimmed(std::string_view text) {
  auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(" \t\r\n");
  // last is the index of the final kept character, hence the + 1: " 12 " has first 1 and last 2,
  // so two characters are copied.
  return std::string(text.substr(first, last - first + 1));
}

// Answers defaults alone: the service a build without remote configuration has.
class NoRemoteConfig : public RemoteConfigService {
 public:
  void SetDefaults(const Defaults& defaults) override { defaults_ = defaults; }
  void FetchAsync(std::chrono::seconds, FetchDone done) override {
    engine::Log::info("RemoteConfig", "Remote config: no service installed; defaults only");
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    // Called directly, before FetchAsync() returns and on the caller's thread.
    if (done) done(FetchOutcome::Faulted);
  }
  ConfigInfo Info() const override { return info_; }
  bool ActivateFetched() override { return false; }
  ConfigValue GetValue(std::string_view key) const override {
    auto it = defaults_.find(std::string(key));
    if (it == defaults_.end()) return {};
    return {defaultText(it->second), ValueSource::DefaultValue};
  }

 private:
  Defaults defaults_;
  ConfigInfo info_;
};

std::unique_ptr<RemoteConfigService>& installed() {
  // Built on first use, so it is ready even for a call made during static initialisation
  // elsewhere.
  static std::unique_ptr<RemoteConfigService> service;
  return service;
}

}  // namespace

long long ConfigValue::longValue() const {
  std::string text = trimmed(stringValue);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed. "12.0" stops at the dot and goes on to the double below,
  // which gives 12; "12.7" is cut to 12 as well.
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  // "12.0" from a server that writes every number as a double.
  double d = doubleValue();
  // Casting a double outside the range of long long is undefined. These bounds lie just inside it,
  // so "1e30" gives 0, and NaN fails both comparisons.
  if (d >= -9.2e18 && d <= 9.2e18) return static_cast<long long>(d);
  return 0;
}

double ConfigValue::doubleValue() const {
  std::string text = trimmed(stringValue);
  if (text.empty()) return 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // Trailing characters void the number: "12px" gives 0, not 12.
  return end == text.c_str() + text.size() ? value : 0;
}

bool ConfigValue::booleanValue() const {
  std::string text = trimmed(stringValue);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true" || text == "1" || text == "yes" || text == "on" || text == "t" ||
         text == "y";
}

std::string defaultText(const DefaultValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  return std::get<std::string>(value);
}

RemoteConfigService& RemoteConfigService::current() {
  auto& service = installed();
  if (!service) service = std::make_unique<NoRemoteConfig>();
  return *service;
}

void RemoteConfigService::install(std::unique_ptr<RemoteConfigService> service) {
  // Destroys the previous service, so a reference obtained earlier from current() must not be used
  // after this.
  installed() = std::move(service);
}

void RemoteConfigService::uninstall() {
  // The next current() creates a fresh fallback, without the defaults registered before.
  installed().reset();
}

}  // namespace platform
