/*
 * Collects default values, hands them to the remote config service once the app has started,
 * fetches once and serves reads. The path is start(), InitializeFirebase(), FetchDataAsync(),
 * FetchComplete(), OnDataLoaded(); the two steps reached through callbacks are posted to the main
 * thread. Before the hand-over reads are answered from the local registry, afterwards by the
 * service. Pending callbacks hold a reference that is checked before use, so they do nothing once
 * the component is gone.
 */
#include "services/firebase_remote_config_controller.hpp"

#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/io/component_registry.hpp"
#include "engine/net/main_thread.hpp"
#include "engine/system/log.hpp"
#include "services/firebase_initializer.hpp"

SPLASH_COMPONENT(FirebaseRemoteConfigController);

namespace {

constexpr std::string_view kLog = "FirebaseRemote";

std::string timeText(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  // The text takes 19 characters and a terminator, within the 32 of the buffer, and is in UTC.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace

void FirebaseRemoteConfigController::Log(std::string_view msg) const {
  if (_isLog) engine::Log::info(kLog, "### [FirebaseRemote]: " + std::string(msg));
}

std::int32_t FirebaseRemoteConfigController::parseInt32(std::string_view text) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12" gives 12, but "12a" stops early, "" has no digits and
  // "3000000000" is out of range, so these give 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void FirebaseRemoteConfigController::start() {
  // The app's start may be reported from another thread: the set-up always runs on the main
  // one, where the registry lives.
  engine::Ref<FirebaseRemoteConfigController> self(this);
  if (auto* init = FirebaseInitializer::instance()) {
    _initializer = init->state();
    init->subscribeReady(this, [self] {
      // The reference is examined inside the posted task, on the main thread, because the signal
      // itself may be raised on a worker.
      engine::MainThread::post([self] {
        if (auto* controller = self.get()) controller->InitializeFirebase();
      });
    });
  }
}

void FirebaseRemoteConfigController::onDestroy() {
  SingletonMono::onDestroy();
  if (_initializer) _initializer->onFirebaseInitialized.remove(this);
}

void FirebaseRemoteConfigController::addBuiltInDefault(const std::string& key,
                                                       platform::DefaultValue value) {
  // try_emplace leaves an existing entry alone, so a configured "rewarded_count_1" of "5" is kept
  // over the built-in "2".
  defaults.try_emplace(key, std::move(value));
}

void FirebaseRemoteConfigController::InitializeFirebase() {
  if (_isServiceStarted) return;
  Log("InitializeFirebase");
  if (defaultData) {
    for (const auto& entry : *defaultData) {
      if (entry.key.empty()) continue;
      Log("Add Def " + entry.key + " " + entry.value);
      AddDefault(entry.key, entry.value);
    }
  }
  addBuiltInDefault(KEY_REWARDED_COUNT, std::string("2"));
  addBuiltInDefault(KEY_SESSION_LEGTH_TO_INVOKE_BONUS, std::string("10"));
  addBuiltInDefault(KEY_IS_PART_OF_BONUS_EXPERIMENT, false);
  // Raised after the registry is filled: had it been set earlier, each new AddDefault() entry
  // above would have sent the registry to the service separately.
  _isServiceStarted = true;
  platform::RemoteConfigService::current().SetDefaults(defaults);
  Log("RemoteConfig configured and ready!");
  FetchDataAsync();
}

void FirebaseRemoteConfigController::AddDefault(const std::string& key, const std::string& value) {
  // The first value registered for a key stays; a repeat is ignored, and nothing is sent.
  if (defaults.count(key)) return;
  defaults.emplace(key, value);
  // Before the app has started the registry is only kept: it is handed over at the start.
  if (_isServiceStarted) platform::RemoteConfigService::current().SetDefaults(defaults);
}

void FirebaseRemoteConfigController::FetchDataAsync() {
  // The flag is not cleared after a failure, so this component makes at most one fetch.
  if (_isFetchStarted) return;
  _isFetchStarted = true;
  Log("Fetching data...");
  engine::Ref<FirebaseRemoteConfigController> self(this);
  platform::RemoteConfigService::current().FetchAsync(std::chrono::seconds(0),
                                                      [self](platform::FetchOutcome outcome) {
                                                        // The task machinery may finish anywhere;
                                                        // what the result triggers runs on the main
                                                        // thread.
                                                        engine::MainThread::post([self, outcome] {
                                                          if (auto* controller = self.get())
                                                            controller->FetchComplete(outcome);
                                                        });
                                                      });
}

void FirebaseRemoteConfigController::FetchComplete(platform::FetchOutcome outcome) {
  // This switch just logs; the service's own last fetch status below decides whether data is
  // activated.
  switch (outcome) {
    case platform::FetchOutcome::Cancelled:
      Log("Fetch canceled.");
      break;
    case platform::FetchOutcome::Faulted:
      Log("Fetch encountered an error.");
      break;
    case platform::FetchOutcome::Completed:
      Log("Fetch completed successfully!");
      break;
  }
  auto& service = platform::RemoteConfigService::current();
  platform::ConfigInfo info = service.Info();
  switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Pending:
      engine::Log::info(kLog, "Latest Fetch call still pending.");
      return;
    case platform::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
        engine::Log::info(kLog, "Fetch throttled until " + timeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
        engine::Log::info(kLog, "Fetch failed for unknown reason");
      return;
    case platform::LastFetchStatus::Success:
      // Activation comes first, so the handlers run by OnDataLoaded() read the fetched values.
      service.ActivateFetched();
      engine::Log::info(
          kLog, "Remote data loaded and ready (last fetch time " + timeText(info.fetchTime) + ").");
      OnDataLoaded();
      return;
  }
}

void FirebaseRemoteConfigController::OnDataLoaded() {
  Log("Data loaded!");
  // Set before the handlers, so isUpdated() is already true inside them; the value-checked actions
  // run ahead of onUpdated.
  _isUpdated = true;
  CallOnFetched();
  onUpdated();
}

void FirebaseRemoteConfigController::CallOnFetched() {
  Log("CallOnFetched");
  // An action must not add to or remove from onUpdatedAct, which would invalidate this loop.
  for (auto& entry : onUpdatedAct) {
    // The comparison is on exact text, so a check for "true" does not match "True" or "1".
    if (GetValue<std::string>(entry.key) == entry.valueCheck) {
      Log("event " + entry.key + " is triggered! Value OK!");
      entry.action();
    } else {
      Log("event " + entry.key + " is NOT triggered! Value mismatch");
    }
  }
}

platform::ConfigValue FirebaseRemoteConfigController::readValue(const std::string& key) {
  Log("### getvalue " + key);
  if (_isServiceStarted) return platform::RemoteConfigService::current().GetValue(key);
  // Before the start the service has not been given the registry yet: the registry answers.
  auto it = defaults.find(key);
  // An unknown key gives a default-constructed value, with no error.
  if (it == defaults.end()) return {};
  return {platform::defaultText(it->second), platform::ValueSource::DefaultValue};
}

void FirebaseRemoteConfigController::DisplayData() {
  Log("Current Data:");
  Log(std::string(KEY_REWARDED_COUNT) + " : " +
      std::to_string(GetValue<std::int64_t>(KEY_REWARDED_COUNT)));
}
