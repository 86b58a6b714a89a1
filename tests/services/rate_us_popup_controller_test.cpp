/*
 * Exercises the controller that asks players for their opinion and then for a rating. A call to
 * OpinionDialogShow passes several gates: the share of players, the time in nextTimeShow, the
 * number of events and any final answer in the store. The limits come from a scripted remote
 * config, the popups are pressed as game objects, and the events reported are read from the
 * logger's queue. Two clocks matter: later() moves the wall clock for the time gate, while
 * frames() moves game time for the delay argument and the start-up trigger. Remote values must be
 * set before started() or nextRun() fetches them.
 */
#include "services/rate_us_popup_controller.hpp"

#include <gtest/gtest.h>

#include "engine/net/main_thread.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/object.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "engine/system/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "platform/analytics/desktop_analytics.hpp"
#include "platform/popups/desktop_popups.hpp"
#include "platform/settings/settings.hpp"
#include "services/firebase_logger.hpp"
#include "services/firebase_remote_config_controller.hpp"
#include "services/mobile_native_popups_controller.hpp"
#include "tests/services/scripted_remote_config.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using Controller = RateUsPopupController;

engine::KeyValueStore& store() {
  return engine::KeyValueStore::main();
}

bool shown(const char* popup) {
  return engine::GameObject::find(popup) != nullptr;
}

class RateUsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Settings::reset();
    store().deleteAll();
    // The flag is static and outlives the controllers, so a trigger in an earlier test would
    // silence the start-up test.
    Controller::_isTriggeredOnStart = false;
    // The analytics app starts at once; without the player's consent the prompt's events
    // wait in the logger's queue, where the tests read them.
    platform::Settings::set("analytics.firebase.check_latency", 0);
    dir = testing_support::freshTestFolder("rate-us");
    platform::Analytics::install(std::make_unique<platform::DesktopAnalytics>(dir));
    // A fixed time lets the tests compare nextTimeShow for exact equality and step over a limit by
    // one second.
    engine::WallClock::setNow(std::chrono::system_clock::from_time_t(1'780'000'000));
    platform::NativePopups::install(std::make_unique<platform::DesktopPopups>());
    auto scripted = std::make_unique<testing_support::ScriptedRemoteConfig>();
    // The pointer stays behind so that tests can change the served values after install() has
    // taken the service.
    remote = scripted.get();
    platform::RemoteConfigService::install(std::move(scripted));
  }
  void TearDown() override {
    platform::NativePopups::uninstall();
    platform::RemoteConfigService::uninstall();
    EngineTest::TearDown();
    engine::MainThread::reset();
    platform::Analytics::uninstall();
    platform::Settings::reset();
    engine::WallClock::useRealClock();
    // With an error code, remove_all reports a failed delete there and does not throw out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The controller after its first frames, with the remote values fetched.
  Controller* started() {
    // Made before the wait, so the controller lives through the frames in which the values arrive.
    // The two frames afterwards let it take them in.
    Controller* c = Controller::instance();
    untilTheValuesArrive();
    frames(2);
    return c;
  }
  // Frames until the analytics app has started and the remote values are in.
  void untilTheValuesArrive() {
    auto* config = FirebaseRemoteConfigController::instance();
    // Each round waits up to 10 ms of real time for work posted to the main thread, then steps a
    // frame to let it take effect. The cap of 300 rounds makes values that never arrive a failed
    // expectation and not a hang.
    for (int i = 0; i < 300 && !config->isUpdated(); ++i) {
      engine::MainThread::waitForPosted(std::chrono::milliseconds(10));
      frames(1);
    }
  }
  // The prompt's analytics events so far, oldest first.
  static std::vector<std::string> reported() {
    // nextRun() does not empty this queue, so a test that compares the whole list for a later run
    // clears it first.
    std::vector<std::string> names;
    for (const auto& event : FirebaseLogger::instance()->queue)
      names.push_back(event.name);
    return names;
  }
  // A later run: the controller goes, the store stays.
  Controller* nextRun() {
    // Both controllers go, since the remote one would otherwise keep its values and count as
    // updated. _isTriggeredOnStart is left alone: the process is still the same.
    if (Controller* old = Controller::instance()) engine::destroy(old->gameObject());
    if (auto* r = FirebaseRemoteConfigController::instance()) engine::destroy(r->gameObject());
    frames(2);
    auto scripted = std::make_unique<testing_support::ScriptedRemoteConfig>();
    // Copied while remote still points at the old service, which install() below replaces.
    scripted->served = remote->served;
    remote = scripted.get();
    platform::RemoteConfigService::install(std::move(scripted));
    return started();
  }
  // A failed ASSERT ends only this helper. The frame after the click lets a following popup come
  // up, so presses can be chained.
  void press(const std::string& path) {
    engine::GameObject* o = engine::GameObject::find(path);
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<engine::Button>()->click();
    frames(1);
  }
  // Everyone may be asked, at once, after every event.
  void openToEveryone(int delay = 0, int events = 0) {
    // The service serves text, hence the conversions. The new values count from the next fetch.
    remote->served = {{"rate_dialog_show_percentage", "100"},
                      {"rate_dialog_delay", std::to_string(delay)},
                      {"rate_dialog_matches_required", std::to_string(events)}};
  }
  // Moves the wall clock only; the game time that OpinionDialogShow's delay runs on needs
  // frames().
  void later(std::chrono::seconds s) { engine::WallClock::advance(s); }

  testing_support::ScriptedRemoteConfig* remote = nullptr;
  std::filesystem::path dir;
};

TEST_F(RateUsTest, TheShareOfPlayersGatesThePromptByAPercentileDrawnOnce) {
  platform::Settings::set("rate_us.debug", true);
  Controller* c = started();
  EXPECT_EQ(c->_userRateUsPercent(), 0);
  EXPECT_TRUE(c->_isEnabledByExperiment()) << "debug reads 0: open at the default share 0";
  EXPECT_FALSE(store().hasKey("RATE_US_PERCENT"));

  // The same controller, now out of debug, draws a percentile and stores it.
  c->_isDebug = false;
  const int drawn = c->_userRateUsPercent();
  // The range keeps clear of both ends: a share of 0 lets no drawn percentile through, and a share
  // of 100 lets through every one, as the loop below checks at 1, 50 and 99.
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 99);
  EXPECT_EQ(store().getInt("RATE_US_PERCENT"), drawn);
  EXPECT_FALSE(c->_isEnabledByExperiment()) << "share 0 closes it for a stored percentile";
  EXPECT_EQ(nextRun()->_userRateUsPercent(), drawn) << "reused in later runs";

  for (int percentile : {1, 50, 99}) {
    SCOPED_TRACE(percentile);
    store().setInt("RATE_US_PERCENT", percentile);
    remote->served = {{"rate_dialog_show_percentage", "100"}};
    EXPECT_TRUE(nextRun()->_isEnabledByExperiment());
  }
}

TEST_F(RateUsTest, ThePromptWaitsForTheDelayAndTheEvents) {
  openToEveryone(/*delay=*/60, /*events=*/2);
  platform::Settings::set("rate_us.keep_event_count", true);
  Controller* c = started();
  // Both events are counted although the time gate is shut. That is why the later call with false
  // finds two of two and can show the prompt.
  c->OpinionDialogShow(true, 0);
  c->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_FALSE(shown("[Popups] Alert")) << "not in the first 60 s";
  later(61s);
  c->OpinionDialogShow(false, 0);
  frames(1);
  ASSERT_TRUE(shown("[Popups] Alert"));
  EXPECT_EQ(c->eventsCounter(), 0) << "counted again from the prompt";
  EXPECT_EQ(reported(), std::vector<std::string>{"ask_opinion_dialog_show"});
  // Dismissing decides nothing, so the prompt may return after a new delay and two new events.
  press("[Popups] Alert/Shade");  // dismissed: undecided

  later(61s);
  c->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_FALSE(shown("[Popups] Alert")) << "one event of two";
  // Kept in the store, the events of several runs add up.
  nextRun();
  // The new controller measures the delay from its own start, so the 60 s have to pass again. The
  // stored event and the next one then make two.
  later(61s);
  Controller::instance()->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_TRUE(shown("[Popups] Alert"));
}

TEST_F(RateUsTest, CountingInMemoryARunBringsOneEventFromHome) {
  openToEveryone(0, 2);
  Controller* c = started();
  // With a delay of 0 and the clock moved on, the count of events is the only gate left to hold
  // the prompt back.
  later(1s);
  c->OpinionDialogShow(true, 0);  // the home screen's first visit
  EXPECT_EQ(c->eventsCounter(), 1);
  frames(1);
  EXPECT_FALSE(shown("[Popups] Alert"));
  c = nextRun();
  later(1s);
  c->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_EQ(c->eventsCounter(), 1) << "in memory the count starts again every run";
  EXPECT_FALSE(shown("[Popups] Alert"));
}

TEST_F(RateUsTest, NoInEitherPopupIsFinalAndARatingToo) {
  // One row is one way to decide: the buttons pressed in order, the events expected from them and
  // the key that must then hold 1. Both refusals end in the same key, and a rating has its own.
  struct Case {
    const char* what;
    std::vector<const char*> presses;
    std::vector<std::string> reported;
    const char* key;
  };
  for (const Case& k : {
           Case{"no to the opinion",
                {"[Popups] Alert/Card/Buttons/Button1"},
                {"ask_opinion_dialog_show", "ask_opinion_dialog_No_press"},
                "USER_SAY_NO"},
           Case{"no to the rating",
                {"[Popups] Alert/Card/Buttons/Button2", "[Popups] Rate/Card/Buttons/Cancel"},
                {"ask_opinion_dialog_show", "ask_opinion_dialog_yes_press", "rate_dialog_show",
                 "rate_dialog_no_press"},
                "USER_SAY_NO"},
           Case{"rated",
                {"[Popups] Alert/Card/Buttons/Button2", "[Popups] Rate/Card/Buttons/Rate"},
                {"ask_opinion_dialog_show", "ask_opinion_dialog_yes_press", "rate_dialog_show",
                 "rate_dialog_yes_press"},
                "RateUs_alreadyRated"},
       }) {
    SCOPED_TRACE(k.what);
    // Store and queue are cleared before the new run, or the decision of the previous row would
    // keep the prompt shut and its events would stand in the list.
    store().deleteAll();
    FirebaseLogger::instance()->queue.clear();
    openToEveryone();
    Controller* c = nextRun();
    later(1s);
    c->OpinionDialogShow(true, 0);
    frames(1);
    for (const char* button : k.presses)
      press(button);
    EXPECT_EQ(reported(), k.reported);
    EXPECT_EQ(store().getInt(k.key), 1);
    // Time, events and share are all open again here, so only the decision can keep the prompt
    // away.
    later(1s);
    c->OpinionDialogShow(true, 0);
    frames(1);
    EXPECT_FALSE(shown("[Popups] Alert")) << "not again in this run";
    // A new controller has no memory of the press and must find the decision in the store.
    c = nextRun();
    later(1s);
    c->OpinionDialogShow(true, 0);
    frames(1);
    EXPECT_FALSE(shown("[Popups] Alert")) << "nor in a later one";
  }
  // The last row rated, so the last address opened is the store page.
  EXPECT_EQ(engine::Application::lastOpenedURL(), MobileNativePopupsController::appLink());
}

TEST_F(RateUsTest, LaterAsksForTheDelayAndTheEventsAgainFromThatMoment) {
  openToEveryone(30, 1);
  Controller* c = started();
  later(31s);
  c->OpinionDialogShow(true, 0);
  frames(1);
  press("[Popups] Alert/Card/Buttons/Button2");
  // Separates the showing of the prompt from the press on Later: a delay counted from the showing
  // would leave 10 s, while the check below wants the full 30 s from the press.
  later(20s);
  press("[Popups] Rate/Card/Buttons/Later");
  EXPECT_EQ(reported().back(), "rate_dialog_later_press");
  EXPECT_EQ(c->nextTimeShow, engine::WallClock::now() + 30s);
  later(20s);
  // Too early to show, but the event counts, so at 20 + 11 = 31 s a call with false is enough.
  c->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_FALSE(shown("[Popups] Alert")) << "20 s of 30 after Later";
  later(11s);
  c->OpinionDialogShow(false, 0);
  frames(1);
  EXPECT_TRUE(shown("[Popups] Alert"));
}

TEST_F(RateUsTest, TheDelayArgumentIsGameTime) {
  openToEveryone();
  Controller* c = started();
  later(1s);
  // So small a delay is treated as none: the popup is up before any frame is stepped.
  c->OpinionDialogShow(true, 0.00005f);
  EXPECT_TRUE(shown("[Popups] Alert")) << "at once";
  press("[Popups] Alert/Shade");
  later(1s);
  c->OpinionDialogShow(true, 1.5f);
  frames(1);
  EXPECT_FALSE(shown("[Popups] Alert"));
  // At 60 frames a second 1.5 s are 90 frames. 1 + 85 = 86 are still short of it, and ten more
  // make 96.
  frames(85);
  EXPECT_FALSE(shown("[Popups] Alert"));
  frames(10);
  EXPECT_TRUE(shown("[Popups] Alert")) << "1.5 s of game time later";
}

TEST_F(RateUsTest, ACallBeforeTheFirstFrameFindsTheTimeGateSet) {
  remote->served = {{"rate_dialog_show_percentage", "100"}};  // local delay of 90 s
  // Called on a controller that has not had a frame yet, so the time gate has to be in place by
  // the time of the call itself.
  Controller::instance()->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_FALSE(shown("[Popups] Alert")) << "an unset time does not open the gate";
  untilTheValuesArrive();  // the remote share
  // No remote delay is served, so the local 90 s hold and 91 s clear them.
  later(91s);
  Controller::instance()->OpinionDialogShow(true, 0);
  frames(1);
  EXPECT_TRUE(shown("[Popups] Alert"));
}

TEST_F(RateUsTest, FreshRemoteValuesMoveTheGateFromTheFirstFrame) {
  remote->served = {{"rate_dialog_delay", "10"}};
  Controller* c = Controller::instance();
  frames(1);
  // The start is fixed at the first frame. When the remote delay of 10 s replaces the local 90 s,
  // the gate is worked out again from this moment and not from the arrival of the values.
  const auto first = c->_timeStart;
  EXPECT_EQ(c->nextTimeShow, first + 90s) << "the local delay until the values arrive";
  untilTheValuesArrive();
  ASSERT_TRUE(FirebaseRemoteConfigController::instance()->isUpdated());
  EXPECT_EQ(c->nextTimeShow, first + 10s);
}

TEST_F(RateUsTest, TheStartUpTriggerRunsOncePerProcess) {
  platform::Settings::set("rate_us.trigger_on_start", true);
  openToEveryone();
  testing_support::LogCapture log;
  Controller* c = started();
  later(1s);
  // Brackets the trigger between 170 and 190 frames after started(), roughly 2.8 to 3.2 s of game
  // time. Moving the wall clock above does not bring it forward.
  frames(170);
  EXPECT_FALSE(shown("[Popups] Alert"));
  frames(20);
  EXPECT_TRUE(log.contains("Trigger OnStart now.")) << log.joined();
  EXPECT_TRUE(shown("[Popups] Alert"));
  press("[Popups] Alert/Shade");
  EXPECT_EQ(c->eventsCounter(), 0);

  testing_support::LogCapture again;
  nextRun();
  // Well past the 190 frames the first trigger needed, so its absence comes from the static flag
  // that nextRun() leaves set.
  frames(240);
  EXPECT_FALSE(again.contains("Trigger OnStart")) << again.joined();
}

}  // namespace
