/*
 * Checks the controller that stands between the game and the remote configuration service. It
 * keeps its own registry of defaults, waits for the analytics app, then hands the registry over,
 * fetches once and, on success, runs the matching actions and the update listeners. The service
 * must be installed before the controller is first used; some tests install a scripted one that
 * counts calls, another the real desktop one with a local server. Frames have to be stepped for
 * any of this to progress.
 */
#include "services/firebase_remote_config_controller.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/main_thread.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/analytics/desktop_analytics.hpp"
#include "platform/remote_config/desktop_remote_config.hpp"
#include "platform/settings/settings.hpp"
#include "tests/services/scripted_remote_config.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/served_json.hpp"

namespace {

using namespace std::chrono_literals;
using Controller = FirebaseRemoteConfigController;

class FirebaseRemoteConfigControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Settings::reset();
    // The analytics app that the configuration waits for starts at once.
    platform::Settings::set("analytics.firebase.check_latency", 0);
    dir = testing_support::freshTestFolder("remote-controller-app");
    platform::Analytics::install(std::make_unique<platform::DesktopAnalytics>(dir));
  }
  void TearDown() override {
    platform::RemoteConfigService::uninstall();
    EngineTest::TearDown();
    engine::MainThread::reset();
    platform::Analytics::uninstall();
    platform::Settings::reset();
    // With an error_code, remove_all reports a failure in ec instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Runs frames until the controller has its values or gave up (a failed fetch).
  void runUntil(const std::function<bool()>& done) {
    // The loop stops after 300 rounds without reporting it, so callers must check the condition
    // themselves afterwards.
    for (int i = 0; i < 300 && !done(); ++i) {
      engine::MainThread::waitForPosted(10ms);
      frames(1);
    }
  }
  std::filesystem::path dir;
};

TEST_F(FirebaseRemoteConfigControllerTest, BeforeTheStartTheRegistryAloneIsUpdatedAndRead) {
  auto scripted = std::make_unique<testing_support::ScriptedRemoteConfig>();
  // Ownership moves to the installed service below; the raw pointer is kept to read the call
  // counters and is valid until TearDown uninstalls it.
  auto* service = scripted.get();
  platform::RemoteConfigService::install(std::move(scripted));
  Controller* c = Controller::instance();
  c->AddDefault("rate_dialog_delay", "90");
  c->AddDefault("rate_dialog_delay", "5");
  EXPECT_EQ(c->GetValue<std::int32_t>("rate_dialog_delay"), 90) << "the first default wins";
  // The template argument picks what is returned: with ValueSource the controller tells where the
  // value comes from instead of the value.
  EXPECT_EQ(c->GetValue<platform::ValueSource>("rate_dialog_delay"),
            platform::ValueSource::DefaultValue);
  EXPECT_EQ(c->GetValue<std::int32_t>("absent"), 0);
  EXPECT_EQ(service->setDefaultsCalls, 0) << "the service has not started";

  // The analytics app starts, the registry is handed over and the fetch made.
  runUntil([&] { return c->isServiceStarted(); });
  ASSERT_TRUE(c->isServiceStarted());
  EXPECT_EQ(service->setDefaultsCalls, 1);
  EXPECT_EQ(service->fetches, 1);
  EXPECT_EQ(platform::defaultText(service->given.at("rate_dialog_delay")), "90");
  // This key and the two below are not added by the test; they are defaults the controller
  // registers itself. The spelling of sessionLenghtToInvokeBonusMessage is part of the key and has
  // to match the remote document.
  EXPECT_EQ(platform::defaultText(service->given.at("rewarded_count_1")), "2");
  EXPECT_EQ(platform::defaultText(service->given.at("sessionLenghtToInvokeBonusMessage")), "10");
  EXPECT_EQ(platform::defaultText(service->given.at("isPartOfBonusExperiment")), "false");

  c->AddDefault("late", "1");
  EXPECT_EQ(service->setDefaultsCalls, 2) << "after the start a new default is handed over at once";
  frames(10);
  // Ten further frames and a late default must not cause a second fetch.
  EXPECT_EQ(service->fetches, 1) << "one fetch a run";
}

TEST_F(FirebaseRemoteConfigControllerTest,
       FetchedValuesReachListenersAndActionsOnceOnTheMainThread) {
  testing_support::ServedJson server;
  server.answer(R"({"rate_dialog_delay": "30", "mode": "On", "other": "on"})");
  platform::Settings::set("remote_config.url", server.url());
  auto dir = testing_support::freshTestFolder("remote-controller");
  platform::RemoteConfigService::install(std::make_unique<platform::DesktopRemoteConfig>(dir));

  Controller* c = Controller::instance();
  c->AddDefault("rate_dialog_delay", "90");
  EXPECT_EQ(c->GetValue<std::int32_t>("rate_dialog_delay"), 90) << "defaults before any fetch";

  std::vector<std::string> calls;
  // The test body runs on the main thread, so its id is what the callbacks are compared with.
  const auto mainThread = std::this_thread::get_id();
  bool onMainThread = true;
  // The name is captured by copy because the delegate runs long after this call has returned; the
  // other variables belong to the test and outlive it.
  auto record = [&](std::string what) {
    return engine::Delegate<void()>::bindCallable(
        &calls, static_cast<int>(calls.size()), [&, what] {
          onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
          calls.push_back(what);
        });
  };
  c->onUpdatedAct.resize(2);
  c->onUpdatedAct[0].key = "mode";
  c->onUpdatedAct[0].valueCheck = "On";
  c->onUpdatedAct[0].action.add(record("action mode"));
  c->onUpdatedAct[1].key = "other";
  c->onUpdatedAct[1].valueCheck = "On";  // differs in case only
  c->onUpdatedAct[1].action.add(record("action other"));
  c->onUpdated.add(record("updated"));

  runUntil([&] { return c->isUpdated(); });
  ASSERT_TRUE(c->isUpdated());
  // Extra frames give a repeated notification the chance to show up before the calls are compared.
  frames(30);
  // The matching action comes before the general listener. The document serves "on" for other
  // while the check wants "On", so that action stays silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"action mode", "updated"}));
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(c->GetValue<std::int32_t>("rate_dialog_delay"), 30);
  // The served document lacks this key, so its default "2" still answers, as text or as a number.
  EXPECT_EQ(c->GetValue<std::string>("rewarded_count_1"), "2");
  EXPECT_EQ(c->GetValue<std::int64_t>("rewarded_count_1"), 2);
  EXPECT_FALSE(c->GetValue<bool>("isPartOfBonusExperiment"));
  EXPECT_EQ(c->GetValue<platform::ValueSource>("mode"), platform::ValueSource::RemoteValue);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(FirebaseRemoteConfigControllerTest, AFailedThrottledOrPendingFetchRaisesNothing) {
  struct Case {
    const char* what;
    platform::ConfigInfo info;
    platform::FetchOutcome outcome;
    const char* line;
  };
  // This is 1,800,000,000 seconds after the Unix epoch, which is 2027-01-15 08:00:00 in UTC. The
  // expected log line therefore relies on the time being printed in UTC and not in local time.
  auto throttledUntil = std::chrono::system_clock::from_time_t(1'800'000'000);
  // The error case ends as Faulted, but throttled and pending end as Completed, so the controller
  // has to look at the fetch status and not just at how the task ended.
  for (const Case& c : {
           Case{"error",
                {.lastFetchStatus = platform::LastFetchStatus::Failure,
                .lastFetchFailureReason = platform::FetchFailureReason::Error},
                platform::FetchOutcome::Faulted,
                "Fetch failed for unknown reason"},
           Case{"throttled",
                {.lastFetchStatus = platform::LastFetchStatus::Failure,
                .lastFetchFailureReason = platform::FetchFailureReason::Throttled,
                .throttledEndTime = throttledUntil},
                platform::FetchOutcome::Completed,
                "Fetch throttled until 2027-01-15 08:00:00"},
           Case{"pending",
                {.lastFetchStatus = platform::LastFetchStatus::Pending},
                platform::FetchOutcome::Completed,
                "Latest Fetch call still pending."},
       }) {
    SCOPED_TRACE(c.what);
    // Each case needs a new controller; one left over from the previous case would already count
    // as started and would not fetch again.
    engine::Runtime::reset();
    auto scripted = std::make_unique<testing_support::ScriptedRemoteConfig>();
    // The service has a value ready for k, so reading an empty text below shows that it was not
    // activated.
    scripted->served = {{"k", "remote"}};
    scripted->nextInfo = c.info;
    scripted->nextOutcome = c.outcome;
    platform::RemoteConfigService::install(std::move(scripted));
    testing_support::LogCapture log;
    Controller* controller = Controller::instance();
    int updated = 0;
    controller->onUpdated.add(
        engine::Delegate<void()>::bindCallable(&updated, 0, [&] { ++updated; }));
    runUntil([&] { return controller->isServiceStarted(); });
    frames(5);
    // Started and updated are separate states: a fetch without success still counts as a start,
    // but listeners are not called.
    EXPECT_TRUE(controller->isServiceStarted());
    EXPECT_FALSE(controller->isUpdated());
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(controller->GetValue<std::string>("k"), "");
    EXPECT_TRUE(log.contains(c.line)) << log.joined();
  }
}

// Without the analytics app there is no start: the registry stays with the game and nothing is
// fetched for the whole run.
TEST_F(FirebaseRemoteConfigControllerTest, NothingStartsWhileTheAnalyticsAppIsUnavailable) {
  // The status must be in place before the controller is created, since the start waits for the
  // app's check.
  platform::Settings::set("analytics.firebase.dependency_status", "unavailable_missing");
  auto scripted = std::make_unique<testing_support::ScriptedRemoteConfig>();
  auto* service = scripted.get();
  platform::RemoteConfigService::install(std::move(scripted));
  Controller* c = Controller::instance();
  c->AddDefault("rate_dialog_delay", "90");
  // The condition is never true, so all 300 rounds run and a delayed start would have time to
  // appear.
  runUntil([] { return false; });
  EXPECT_FALSE(c->isServiceStarted());
  EXPECT_EQ(service->setDefaultsCalls, 0);
  EXPECT_EQ(service->fetches, 0);
  EXPECT_EQ(c->GetValue<std::int32_t>("rate_dialog_delay"), 90);
}

TEST(FirebaseRemoteConfigParseTest, Int32ReadsWholeDecimalTextElseZero) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // The whole text must be a decimal number: "12abc", "2.5" and a leading space give 0 instead of
  // a partial result. 99999999999 is above the 32-bit maximum of 2147483647 and also gives 0, not
  // a wrapped or clamped value.
  for (const Case& c : {Case{"90", 90}, Case{"-3", -3}, Case{"", 0}, Case{"12abc", 0},
                        Case{"2.5", 0}, Case{"99999999999", 0}, Case{" 4", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FirebaseRemoteConfigController::parseInt32(c.text), c.value);
  }
}

}  // namespace
