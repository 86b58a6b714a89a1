/*
 * Walks an ad unit through its statuses (none, loading, loaded, showing, failed) and checks what
 * each network answer, failure or setting does to it. A scripted load or display answer is set
 * first, start() begins loading, and stepUntil() advances frames until the expected status or a
 * limit is reached. Timed rules are checked from both sides: just before the delay nothing may
 * have changed, just after it the unit must have moved. Connectivity, the time scale and stored
 * switches are changed in mid-test to reach the remaining branches.
 */
#include <gtest/gtest.h>

#include "engine/net/reachability.hpp"
#include "engine/store/key_value_store.hpp"
#include "platform/settings/settings.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace {

using Status = AdUnit::LoadStatus;
using platform::Settings;

class AdUnitStates : public AdsTest {};

// The rows of the unit's state machine, each driven through the house network with a scripted
// answer: the status the unit reaches, and the one it goes on to.
struct Row {
  const char* what;
  const char* loads;     // the interstitial's scripted load answers
  const char* displays;  // its scripted display answers
  // Compared with the first status that differs from loading, before any retry can start.
  Status reached;        // after the first answer
};

TEST_F(AdUnitStates, SdkAnswersMoveTheInterstitialAsItsTableSays) {
  const Row rows[] = {
      {"loaded", "fill", "ok", Status::loaded},
      {"no fill", "no_fill", "ok", Status::failed},
      {"load error", "error", "ok", Status::failed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    // Set after SetUp and before start(), because start() sends the first load request and the
    // script must already be there to answer it.
    Settings::set("ads.house.interstitial.loads", row.loads);
    Settings::set("ads.house.interstitial.displays", row.displays);
    start();
    EXPECT_EQ(interstitial().loadStatus(), Status::loading) << "initialising loads at once";
    // Waits for any status other than loading, not for the expected one, so a wrong answer is
    // reported as a mismatch instead of a timeout.
    ASSERT_TRUE(stepUntil([&] { return interstitial().loadStatus() != Status::loading; }, 200));
    EXPECT_EQ(interstitial().loadStatus(), row.reached);
  }
}

TEST_F(AdUnitStates, LoadIsAllowedFromNoneShowingAndFailedOnly) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  struct Case {
    Status from;
    Status after;
    // A fragment of the log line that explains the refusal; empty where the load is allowed and no
    // line is expected.
    const char* line;
  };
  const Case cases[] = {
      {Status::none, Status::loading, ""},
      {Status::showing, Status::loading, ""},
      {Status::failed, Status::loading, ""},
      {Status::loading, Status::loading, "Already loading"},
      {Status::loaded, Status::loaded, "Already loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AdUnit::statusName(c.from));
    // Forces the status directly, without the network. No frame is stepped inside the loop, so no
    // answer from an earlier row's Load() can disturb the next row.
    interstitial().loadStatus(c.from);
    testing_support::LogCapture log;
    interstitial().Load();
    EXPECT_EQ(interstitial().loadStatus(), c.after);
    if (*c.line) {
      EXPECT_TRUE(log.contains(c.line)) << log.joined();
    }
  }
}

TEST_F(AdUnitStates, SameStatusTwiceIsOneChange) {
  start();
  int changes = 0;
  interstitial().onStatusChanged.add(
      engine::Delegate<void(Status)>::bindCallable(this, 1, [&](Status) { ++changes; }));
  testing_support::LogCapture log;
  // The unit is still loading at this point, so the first call is a real change; the second finds
  // the status already set and must neither notify nor log.
  interstitial().loadStatus(Status::failed);
  interstitial().loadStatus(Status::failed);
  EXPECT_EQ(changes, 1);
  int lines = 0;
  for (auto& line : log.lines())
    lines += line.find("Status changed: failed") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AdUnitStates, ShowOfALoadedUnitShowsAndItsCloseReloads) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  interstitial().Show();
  EXPECT_EQ(interstitial().loadStatus(), Status::showing);
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 10));
  // The card cannot be closed as soon as it appears, so the tap has to wait for the network to
  // allow it.
  ASSERT_TRUE(stepUntil([&] { return network().canClose(); }, 200));
  network().tapClose();
  // Closed: status none, then loading again at once, then loaded.
  ASSERT_TRUE(stepUntil(interstitial(), Status::loading, 10));
  EXPECT_TRUE(stepUntil(interstitial(), Status::loaded, 200));
}

TEST_F(AdUnitStates, LoadFailureRetriesAfterFiveSecondsOfRealTimeWhileOnline) {
  Settings::set("ads.house.interstitial.loads", nlohmann::json::array({"no_fill", "fill"}));
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::failed, 200));
  testing_support::LogCapture log;
  engine::Time::timeScale(0);  // a dialog is up: the retry still comes, in real time
  // 298 frames are just short of the 300 that make five seconds; the three below bring the total
  // to 301, and the retry must have started by then.
  frames(60 * 5 - 2);
  EXPECT_EQ(interstitial().loadStatus(), Status::failed);
  frames(3);
  EXPECT_EQ(interstitial().loadStatus(), Status::loading);
  EXPECT_TRUE(stepUntil(interstitial(), Status::loaded, 200));
}

TEST_F(AdUnitStates, LoadFailureOfflineWaitsForTheNetwork) {
  Settings::set("ads.house.interstitial.loads", nlohmann::json::array({"error", "fill"}));
  start();
  ASSERT_TRUE(stepUntil([&] { return interstitial().loadStatus() == Status::loading; }, 10));
  // Goes offline only after the request is out, so that the error arrives while there is no
  // network and the unit has to choose waiting over the timed retry.
  engine::NetworkReachability::setOverride(engine::Reachability::NotReachable);
  testing_support::LogCapture log;
  ASSERT_TRUE(stepUntil(interstitial(), Status::failed, 200));
  EXPECT_TRUE(log.contains("NO INTERNET - waiting"));
  // Twelve seconds cover two of the five-second checks, so the unit has looked for the network and
  // stayed failed, not merely been too early to look.
  frames(60 * 12);
  EXPECT_EQ(interstitial().loadStatus(), Status::failed);
  engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaCarrierDataNetwork);
  // Tested again every 5 s of game time.
  EXPECT_TRUE(stepUntil(interstitial(), Status::loading, 60 * 5 + 2));
  EXPECT_TRUE(stepUntil(interstitial(), Status::loaded, 200));
}

TEST_F(AdUnitStates, DisplayFailureFailsTheUnitAndReloadsFiveSecondsLater) {
  Settings::set("ads.house.interstitial.displays", "fail");
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  interstitial().Show();
  ASSERT_TRUE(stepUntil(interstitial(), Status::failed, 5));
  // The show is counted on the change to showing, before the network answers, so a display that
  // fails afterwards is still included.
  EXPECT_EQ(interstitial().counterShow, 1) << "entering showing counted the show";
  // 297 frames without a reload, then at most five more: the new request must fall around frame
  // 300 after the failure.
  frames(60 * 5 - 3);
  EXPECT_EQ(interstitial().loadStatus(), Status::failed);
  EXPECT_TRUE(stepUntil(interstitial(), Status::loading, 5));
}

// A show the network silently drops would leave the unit in showing for ever; after the
// watchdog it counts as a failure to display and the unit reloads.
TEST_F(AdUnitStates, AShowTheNetworkNeverAnswersFailsAfterTheWatchdog) {
  Settings::set("ads.house.interstitial.displays", "silent");
  Settings::set("ads.house.rewarded.displays", "silent");
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  interstitial().Show();
  int results = 0;
  // Starts as true, so the false checked at the end can only have come from the action.
  bool watched = true;
  rewarded().Show([&](bool w) { ++results, watched = w; }, false);
  EXPECT_EQ(interstitial().loadStatus(), Status::showing);
  EXPECT_EQ(rewarded().loadStatus(), Status::showing);
  // 595 frames leave both units showing and ten more make 605, which places the watchdog at ten
  // seconds, or 600 frames, after the show.
  frames(60 * 10 - 5);
  EXPECT_EQ(interstitial().loadStatus(), Status::showing);
  frames(10);
  EXPECT_EQ(interstitial().loadStatus(), Status::failed);
  EXPECT_EQ(rewarded().loadStatus(), Status::failed);
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(watched);
  // Six seconds leave room for the five-second retry delay and for the answer to the new request.
  EXPECT_TRUE(stepUntil(interstitial(), Status::loaded, 60 * 6));
}

TEST_F(AdUnitStates, ADisplayedAdIsNotCutShortByTheWatchdog) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  interstitial().Show();
  // 720 frames, well past the 600 at which an unanswered show fails. Once the ad is displayed the
  // watchdog must no longer count, however long the player looks at it.
  frames(60 * 12);  // nobody closes the card
  EXPECT_EQ(interstitial().loadStatus(), Status::showing);
  EXPECT_TRUE(network().isCardShown());
}

TEST_F(AdUnitStates, NotReadyDebugMakesALoadedUnitReadAsLoading) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  settings().isNotReadyDebug(true);
  EXPECT_EQ(interstitial().loadStatus(), Status::loading);
  EXPECT_FALSE(interstitial().IsLoaded());
  testing_support::LogCapture log;
  // The override reaches the load check as well, so a unit that has its ad refuses a new load with
  // the reason for loading, not the one for loaded.
  EXPECT_FALSE(interstitial().isCanLoad());
  EXPECT_TRUE(log.contains("Already loading"));
  // An unforced show is used because a forced one would start to wait for the ad instead of giving
  // up.
  interstitial().Show(false);
  EXPECT_TRUE(log.contains("not showed!"));
  EXPECT_FALSE(network().isCardShown());
}

TEST_F(AdUnitStates, AdsDisabledStopInterstitialsAndBannersButNotRewardedVideos) {
  // Stored before start(), since the switch is already consulted for the first load.
  engine::KeyValueStore::main().setInt(AdNetworksManager::kAdsEnabledKey, 0);
  testing_support::LogCapture log;
  start();
  frames(120);
  EXPECT_TRUE(log.contains("Not load! Ads disabled!"));
  // The refusal comes before the status changes, so the unit stays at none and does not enter
  // loading or failed.
  EXPECT_EQ(interstitial().loadStatus(), Status::none);
  EXPECT_EQ(banner().loadStatus(), Status::none);
  EXPECT_EQ(rewarded().loadStatus(), Status::loaded);
  interstitial().Show();
  EXPECT_TRUE(log.contains("Ads is disabled!"));
}

TEST_F(AdUnitStates, ForcedShowWaitsForTheLoadWhileOnlineAndGivesUpOffline) {
  Settings::set("ads.house.load_latency", 3);
  start();
  ASSERT_EQ(interstitial().loadStatus(), Status::loading);
  testing_support::LogCapture log;
  interstitial().Show([] {}, true);
  EXPECT_TRUE(log.contains("Forced showing!"));
  EXPECT_TRUE(interstitial().isWaitForShowing);
  // A second request during the wait is dropped, so one loaded ad leads to one show.
  interstitial().Show(true);
  EXPECT_TRUE(log.contains("Show skip, cuz unit already waiting for showing!"));
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 60 * 6));
  EXPECT_TRUE(log.contains("SHOWING after waiting"));
  // The flag is cleared when the waiting show happens; left set, it would make later shows be
  // skipped as already waiting.
  EXPECT_FALSE(interstitial().isWaitForShowing);

  // The first half leaves a card on screen, so the offline half begins again with a new network
  // and units.
  TearDown();
  SetUp();
  Settings::set("ads.house.load_latency", 3);
  start();
  // The unit is loading as before and only the connection differs: without it a forced show gives
  // up at once rather than waiting.
  engine::NetworkReachability::setOverride(engine::Reachability::NotReachable);
  testing_support::LogCapture offline;
  interstitial().Show(true);
  EXPECT_FALSE(interstitial().isWaitForShowing);
  EXPECT_TRUE(offline.contains("not showed!"));
}

}  // namespace
