/*
 * Checks when analytics events may leave the game: they queue until the player has answered the
 * consent question and the service is ready, then go out one a frame, or are dropped on a refusal.
 * Tests submit events through the loggers, give the answer through the consent plugin, step
 * frames, and read back the lines that the desktop services wrote. The last test checks the
 * collection switch and the answer remembered for the next run.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.hpp"
#include "engine/store/key_value_store.hpp"
#include "platform/analytics/analytics.hpp"
#include "platform/settings/settings.hpp"
#include "services/facebook_event_logger.hpp"
#include "services/firebase_initializer.hpp"
#include "services/firebase_logger.hpp"
#include "tests/services/services_fixture.hpp"

namespace {

using Analytics = ServicesTest;

std::vector<std::string> eventNames(const std::vector<nlohmann::json>& lines) {
  std::vector<std::string> names;
  for (const auto& l : lines)
    names.push_back(l["event"].get<std::string>());
  return names;
}

TEST_F(Analytics, NothingLeavesBeforeConsentThenTheQueueLeavesOneAFrameInOrder) {
  startConsent();
  FirebaseLogger& logger = *FirebaseLogger::instance();
  // Readiness is reached first, so consent is the one condition still holding the events back.
  waitFirebaseReady();
  testing_support::LogCapture log;
  logger.SubmitCustomStats({}, "first");
  logger.SubmitCustomStats({}, "second");
  logger.SubmitCustomStats({}, "third");
  frames(30);
  EXPECT_TRUE(firebaseLines().empty()) << "no event before the answer";
  EXPECT_EQ(logger.queue.size(), 3u);

  // The second argument is the analytics answer; the refusal test passes "true", "false" and
  // nothing is sent.
  plugin_->answer("true", "true");
  std::vector<std::size_t> perFrame;
  for (int i = 0; i < 5; ++i) {
    frames(1);
    // The counts are cumulative: 1, 2, 3 means one event left in each of the first three frames,
    // and the repeated 3 means nothing was sent twice.
    perFrame.push_back(firebaseLines().size());
  }
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 2, 3, 3, 3}));
  EXPECT_EQ(eventNames(firebaseLines()), (std::vector<std::string>{"first", "second", "third"}));

  // The log has been captured since before the first event, so a wait routine started per event
  // would show up as three lines.
  int waitConsentLines = 0;
  for (const auto& l : log.lines())
    if (l.find("Analytics [FirebaseLogger]: Wait consent..") != std::string::npos)
      ++waitConsentLines;
  EXPECT_EQ(waitConsentLines, 1) << "one queue routine for the three events";

  // With consent and readiness an event leaves at once.
  logger.SubmitCustomStats({}, "fourth");
  // No frame runs between submitting and this check, so the event went out directly and not
  // through the queue.
  EXPECT_EQ(firebaseLines().size(), 4u);
}

TEST_F(Analytics, ARefusalDiscardsTheQueuedEventsAndEveryLaterOne) {
  startConsent();
  FirebaseLogger& logger = *FirebaseLogger::instance();
  waitFirebaseReady();
  logger.SubmitCustomStats({}, "before");
  frames(5);
  plugin_->answer("true", "false");
  frames(10);
  // This event comes after the refusal and must be dropped as well. An empty queue and a cleared
  // _isQueueChecking show that nothing is left waiting.
  logger.SubmitCustomStats({}, "after");
  frames(10);
  EXPECT_TRUE(firebaseLines().empty());
  EXPECT_TRUE(logger.queue.empty()) << "discarded, not kept";
  EXPECT_FALSE(logger._isQueueChecking);
}

TEST_F(Analytics, AServiceThatStartsAfterTheAnswerStillStarts) {
  GDPRConsent& consent = startConsent();
  // The answer arrives before the logger is first used here, so the logger cannot rely on hearing
  // the consent event; it has to pick up an answer already given.
  plugin_->answer("true", "true");
  frames(2);
  ASSERT_TRUE(consent._isConsentAnalyticsSet);
  // The analytics service and its dependency check come only now, long after both answers.
  waitFirebaseReady();
  FirebaseLogger& logger = *FirebaseLogger::instance();
  frames(2);
  EXPECT_TRUE(logger._isConsentSet);
  FirebaseLogger::instance()->SubmitCustomStats({{"k", "v"}}, "late");
  ASSERT_EQ(firebaseLines().size(), 1u);

  // A second subscriber after readiness was announced is told at once, too.
  bool told = false;
  // No frame runs before the check, so a late subscriber must be called from within
  // subscribeReady.
  FirebaseInitializer::instance()->subscribeReady(&told, [&] { told = true; });
  EXPECT_TRUE(told);
}

TEST_F(Analytics, FirebaseEventsCarryTheTwoFixedParametersThenTheStatsInOrder) {
  startConsent();
  // The first answer is a refusal and the events still leave, so the Firebase logger depends on
  // the second one alone.
  plugin_->answer("false", "true");
  waitFirebaseReady();
  FirebaseLogger& logger = *FirebaseLogger::instance();
  frames(2);
  logger.SubmitCustomStats({}, "rate_dialog_show");
  // Numbers given to the logger arrive as text: 7 becomes "7" and 12.5f becomes "12.5", while the
  // fixed item_id stays a number. The parameter name completition_time is compared as spelled, so
  // correcting it in the service would change the data sent.
  logger.LogLevelComplete(7, 12.5f, "classic", "hard");
  logger.SubmitScoreAmount(30, 4, true);
  auto lines = firebaseLines();
  ASSERT_EQ(lines.size(), 3u);
  std::string gameId = FirebaseLogger::GameId();
  EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"item_id", 0}, {"game_id", gameId}}));
  EXPECT_EQ(lines[1]["event"], "level_complete");
  EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"item_id", 0},
                                                    {"game_id", gameId},
                                                    {"item_name", "level_complete"},
                                                    {"level", "7"},
                                                    {"completition_time", "12.5"},
                                                    {"game_mode", "classic"},
                                                    {"difficulty", "hard"}}));
  EXPECT_EQ(lines[2]["parameters"]["score"], "30");
  EXPECT_EQ(lines[2]["parameters"]["amount"], "4");
  EXPECT_EQ(lines[2]["service"], "firebase");
  EXPECT_TRUE(lines[2]["time"].is_string());
}

TEST_F(Analytics, FirebaseEventsWaitForTheDependencyCheckThatNeverSucceeds) {
  // The status has to be set before the initializer starts its check, hence before any logger is
  // touched.
  platform::Settings::set("analytics.firebase.dependency_status", "missing");
  startConsent();
  plugin_->answer("true", "true");
  testing_support::LogCapture log;
  FirebaseLogger& logger = *FirebaseLogger::instance();
  ASSERT_TRUE(stepUntil([&] {
    return log.contains(
        "Could not resolve all Firebase dependencies: "
        "UnavailableMissing");
  }));
  logger.SubmitCustomStats({}, "held");
  frames(30);
  EXPECT_TRUE(firebaseLines().empty());
  // Consent has been granted, yet the event stays queued: without readiness it is neither sent nor
  // discarded.
  EXPECT_EQ(logger.queue.size(), 1u);
  EXPECT_FALSE(FirebaseInitializer::instance()->isFirebaseInitialized());
}

TEST_F(Analytics, TheSocialSdkIsActivatedAtStartAndOnResumeAndItsEventsAreGated) {
  startConsent();
  FacebookEventLogger& fb = *FacebookEventLogger::instance();
  // Submitted before any answer, so it must be held while the activation is written regardless of
  // consent.
  fb.LogFacebookEvent("level_won", {{"level", 3}});
  frames(5);
  auto lines = facebookLines();
  ASSERT_EQ(lines.size(), 1u) << "the activation only";
  EXPECT_EQ(lines[0]["event"], "fb_mobile_activate_app");
  // Pausing and resuming together add one activation line, which takes the total from one to two.
  fb.onApplicationPause(true);
  fb.onApplicationPause(false);
  EXPECT_EQ(facebookLines().size(), 2u);
  plugin_->answer("false", "true");
  frames(3);
  lines = facebookLines();
  ASSERT_EQ(lines.size(), 3u);
  // Two activations were written before the answer, so the released event is the third line.
  EXPECT_EQ(lines[2]["event"], "level_won");
  EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"level", 3}}));
}

TEST_F(Analytics, IgnoringConsentSendsWithoutAnyAnswer) {
  FirebaseLogger& logger = *FirebaseLogger::instance();
  // startConsent is not called in this test, so there is no answer at all and the flag alone lets
  // the event through once the service is ready.
  logger.isIgnoreConsent = true;
  waitFirebaseReady();
  logger.SubmitCustomStats({}, "unasked");
  EXPECT_EQ(firebaseLines().size(), 1u);
}

TEST_F(Analytics, TheEnginesOwnCollectionIsOffUntilTheFirstAnswerAndFollowsTheLastOne) {
  EXPECT_FALSE(engine::KeyValueStore::main().hasKey(GDPRConsent::kAnalyticsEnabledKey));
  GDPRConsent& consent = startConsent();
  EXPECT_FALSE(platform::EngineAnalytics::collectionEnabled());
  struct Case {
    const char* value;
    bool granted;
  };
  // The word true counts in any letter case; other texts, including "yes" and "1", are refusals.
  // Grants and refusals alternate in places so that a later answer has to replace the earlier one.
  for (Case c : {Case{"TRUE", true}, Case{"yes", false}, Case{"true", true}, Case{"1", false},
                 Case{"", false}, Case{"True", true}, Case{"false", false}}) {
    // It starts as the opposite of the expected answer, so a listener that is not called fails the
    // check: for "TRUE" it starts false and must become true.
    bool notified = !c.granted;
    consent.OnAnalyticsConsent.add(engine::Delegate<void(bool)>::bindCallable(
        &notified, 0, [&](bool answer) { notified = answer; }));
    consent.submitUserConsentAnalytics(c.value);
    // The listener refers to a variable of this loop round, so it must be removed before the round
    // ends.
    consent.OnAnalyticsConsent.clear();
    EXPECT_EQ(consent._isConsentAnalytics, c.granted) << c.value;
    EXPECT_EQ(notified, c.granted) << c.value;
    EXPECT_EQ(platform::EngineAnalytics::collectionEnabled(), c.granted) << c.value;
    EXPECT_EQ(GDPRConsent::isAnalyticsEnabledLastTime(), c.granted) << c.value;
  }
}

}  // namespace
