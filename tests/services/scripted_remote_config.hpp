/*
 * A fetch keeps the scripted answer as a pending set and runs its callback before returning, and
 * only an activation moves that set to where lookups find it. Lookups prefer activated values to
 * the defaults last given. A test scripts the next answer before the fetch that should bring it.
 */
#pragma once

#include <map>
#include <string>

#include "platform/remote_config/remote_config_service.hpp"

namespace testing_support {

// A remote configuration service that answers what the test scripts, at once.
class ScriptedRemoteConfig : public platform::RemoteConfigService {
 public:
  std::map<std::string, std::string> served;  // what the next fetch brings
  platform::ConfigInfo nextInfo{.lastFetchStatus = platform::LastFetchStatus::Success};
  platform::FetchOutcome nextOutcome = platform::FetchOutcome::Completed;
  int setDefaultsCalls = 0;
  int fetches = 0;
  platform::Defaults given;

  void SetDefaults(const platform::Defaults& defaults) override {
    ++setDefaultsCalls;
    given = defaults;
  }
  void FetchAsync(std::chrono::seconds, FetchDone done) override {
    ++fetches;
    info = nextInfo;
    // With any other status, an earlier result not yet activated stays pending. The callback gets
    // nextOutcome either way, so a test sets the two separately.
    if (info.lastFetchStatus == platform::LastFetchStatus::Success) fetched = served;
    if (done) done(nextOutcome);
  }
  platform::ConfigInfo Info() const override { return info; }
  bool ActivateFetched() override {
    // A fetch that served an empty map also returns false here and leaves the active values as
    // they were.
    if (fetched.empty()) return false;
    active = fetched;
    fetched.clear();
    return true;
  }
  platform::ConfigValue GetValue(std::string_view key) const override {
    if (auto it = active.find(std::string(key)); it != active.end())
      return {it->second, platform::ValueSource::RemoteValue};
    if (auto it = given.find(std::string(key)); it != given.end())
      return {platform::defaultText(it->second), platform::ValueSource::DefaultValue};
    return {};
  }

  platform::ConfigInfo info;
  std::map<std::string, std::string> fetched;
  std::map<std::string, std::string> active;
};

}  // namespace testing_support
