/*
 * Exercises the interstitial, rewarded and banner units and their collections: a test calls a
 * unit, steps frames, then checks the unit's status, its counters and what the house network did.
 * Scripted network settings are put in place before start(), because initialising a unit already
 * asks for its first ad. Answers come back as network events, which a unit matches against its own
 * identifier, and end in the caller's closing or reward action. Waits are counted in frames, 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include "engine/store/key_value_store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/settings/settings.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace {

using Status = AdUnit::LoadStatus;
using platform::Settings;

class AdUnitKinds : public AdsTest {};

// The fallback of -1 tells a key that was never written from a counter stored as 0, which the
// reset checks rely on.
int stored(const std::string& key) {
  return engine::KeyValueStore::main().getInt(key, -1);
}

TEST_F(AdUnitKinds, CountersAreStoredUnderTheUnitsKeysAndReadBack) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  interstitial().Show();
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 5));
  network().tapAction();
  frames(1);
  // A key joins the kind, the unit's name and the counter with underscores, so a unit without a
  // name has two in a row, while "levelEnd" gives c_interstitial_levelEnd_show.
  EXPECT_EQ(stored("c_interstitial__show"), 1) << "the default unit's name is empty";
  EXPECT_EQ(stored("c_interstitial__click"), 1);
  EXPECT_EQ(interstitial().counterShowTotal(), 1);
  EXPECT_EQ(interstitial().counterClickTotal(), 1);
  EXPECT_EQ(settings().interstitialUnits().countersShow(), 1);
  ASSERT_TRUE(stepUntil([&] { return network().canClose(); }, 200));
  network().tapClose();
  frames(3);

  rewarded().Show([](bool) {}, false);
  frames(2);
  EXPECT_EQ(stored("c_rewarded__show"), 1);
  // This counter rises when the video is displayed, here two frames after Show and before any
  // close, so it must not be read as the number of rewards paid.
  EXPECT_EQ(stored("c_rewarded__rew"), 1) << "a displayed video counts";
  EXPECT_EQ(settings().rewardedVideoUnits().countersReward(), 1);

  // A later run reads the totals back; its own counters start at 0.
  engine::KeyValueStore::main().setInt("c_interstitial__show", 7);
  // The same call answered 1 above; 7 now shows that the total is read from the store when asked,
  // not kept from an earlier read.
  EXPECT_EQ(interstitial().counterShowTotal(), 7);

  // A total reset while the video is on screen keeps that one show.
  rewarded().CountersReset(true);
  EXPECT_EQ(stored("c_rewarded__show"), 1);
  EXPECT_EQ(stored("c_rewarded__click"), 0);
  EXPECT_EQ(stored("c_rewarded__rew"), 0);
  // The run's own counters follow the same rule as the totals: the show in progress stays counted
  // as 1 and the reward goes back to 0.
  rewarded().CountersReset(false);
  EXPECT_EQ(rewarded().counterShow, 1);
  EXPECT_EQ(rewarded().counterReward, 0);
}

TEST_F(AdUnitKinds, ANamedUnitKeepsItsOwnKeysAndCollectionsFindItByName) {
  auto custom = std::make_unique<MaxAdsInterstitialAdUnit>("levelEnd", "house-inter-2");
  // The raw pointer has to be taken before the move below, which leaves the unique_ptr null and
  // hands the unit to the collection.
  MaxAdsInterstitialAdUnit* levelEnd = custom.get();
  // Added before start(), so that the custom unit is initialised and loads its ad along with the
  // default one.
  settings().interstitialUnits().addCustom(std::move(custom));
  start();
  EXPECT_EQ(settings().interstitialUnits().GetAdUnit("levelEnd"), levelEnd);
  // An unknown name gives the default unit rather than null, so a mistyped name shows the default
  // unit's ad instead of failing.
  EXPECT_EQ(settings().interstitialUnits().GetAdUnit("nothing"), &interstitial());
  EXPECT_EQ(settings().interstitialUnits().GetAdUnit(""), &interstitial());
  ASSERT_TRUE(stepUntil(*levelEnd, Status::loaded));
  levelEnd->Show();
  EXPECT_EQ(stored("c_interstitial_levelEnd_show"), 1);
  EXPECT_TRUE(settings().interstitialUnits().isShowing());
}

// The close is handled one frame after the network's hidden event: the cool-down is added,
// then the closing action runs, then the next ad is asked for.
TEST_F(AdUnitKinds, InterstitialCloseIsHandledOneFrameAfterTheHiddenEvent) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  int closed = 0;
  // Starts at -1, a value no count can have, so an action that never ran cannot pass for one that
  // ran before the cool-down was added.
  int cooldownsAtClose = -1;
  interstitial().Show(
      [&] {
        ++closed;
        cooldownsAtClose = interstitial().intervals.cooldownsAdded();
      },
      false);
  ASSERT_TRUE(stepUntil([&] { return network().canClose(); }, 200));
  bool hiddenSeen = false;
  long hiddenFrame = -1;
  // Records the frame in which the network raises the event, so the checks below are relative to
  // that frame and not to the tap, which may come earlier.
  network().Interstitial.OnAdHiddenEvent.add(
      engine::Delegate<void(std::string, platform::AdSdk::AdInfo)>::bindCallable(
          this, 1, [&](std::string, platform::AdSdk::AdInfo) {
            hiddenSeen = true;
            hiddenFrame = engine::Time::frameCount();
          }));
  network().tapClose();
  ASSERT_TRUE(stepUntil([&] { return hiddenSeen; }, 5));
  EXPECT_EQ(interstitial().loadStatus(), Status::showing) << "not yet in the hidden event's frame";
  EXPECT_EQ(closed, 0);
  frames(1);
  EXPECT_EQ(engine::Time::frameCount(), hiddenFrame + 1);
  EXPECT_EQ(closed, 1);
  // The value was captured inside the closing action: 1 means the cool-down was already added when
  // the action ran, 0 would mean the order was reversed.
  EXPECT_EQ(cooldownsAtClose, 1);
  EXPECT_EQ(interstitial().loadStatus(), Status::loading);
  frames(120);
  EXPECT_EQ(closed, 1) << "the closing action is cleared";
}

struct RewardCase {
  const char* what;
  bool watchToEnd;
  // Raises a reward event with a different unit's id while this unit's video is on screen.
  bool rewardForAnotherUnit;
  bool expected;
};

TEST_F(AdUnitKinds, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  const RewardCase cases[] = {
      {"closed early", false, false, false},
      {"watched to the end", true, false, true},
      {"a reward for another unit", false, true, false},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh network and fresh units. The framework calls SetUp before the body
    // and TearDown after it, so tearing down first keeps the calls paired across the three rows.
    TearDown();
    SetUp();
    start();
    ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
    std::vector<bool> results;
    rewarded().Show([&](bool watched) { results.push_back(watched); }, false);
    ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 5));
    // One second of watching, which must stay shorter than the countdown; otherwise the "closed
    // early" row would earn its reward.
    frames(60);
    if (c.rewardForAnotherUnit)
      network().Rewarded.OnAdReceivedRewardEvent("house-rewarded-2", {}, {});
    if (c.watchToEnd) {
      ASSERT_TRUE(stepUntil([&] { return network().countdownLeft() == 0; }, 60 * 5));
    }
    frames(2);
    // The reward event alone does not answer the caller. The result is held until the close, so
    // the action runs once, with the final value.
    EXPECT_TRUE(results.empty()) << "nothing before the close";
    network().tapClose();
    // The close is handled a frame after the hidden event, so the result cannot be expected in the
    // frame of the tap.
    frames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expected);
    frames(120);
    EXPECT_EQ(results.size(), 1u) << "exactly once";
  }
}

TEST_F(AdUnitKinds, ARewardedVideoThatFailsToDisplayAnswersFalseOnceAndReloadsLater) {
  // The answers are used in order: the first display fails and the one after it would succeed.
  Settings::set("ads.house.rewarded.displays", nlohmann::json::array({"fail", "ok"}));
  start();
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  frames(90);  // the unit's second, delayed load request has been answered too
  std::vector<bool> results;
  rewarded().Show([&](bool watched) { results.push_back(watched); }, false);
  ASSERT_TRUE(stepUntil(rewarded(), Status::failed, 5));
  ASSERT_EQ(results, std::vector<bool>{false});
  // 297 frames, just under the five seconds of the retry delay, so the unit must still be failed.
  frames(60 * 5 - 3);
  EXPECT_EQ(rewarded().loadStatus(), Status::failed);
  // These ten frames, 298 to 307 after the failure, must hold both the new request at about 300
  // and its answer, so the test depends on a short load latency.
  EXPECT_TRUE(stepUntil(rewarded(), Status::loaded, 10));
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdUnitKinds, RewardedVideoWaitsForItsAdBecauseItIsAlwaysForced) {
  Settings::set("ads.house.load_latency", 2);
  start();
  std::vector<bool> results;
  // The last argument asks for an unforced show. An interstitial would give up here, but a
  // rewarded unit waits for its ad all the same.
  rewarded().Show([&](bool watched) { results.push_back(watched); }, false);
  EXPECT_TRUE(rewarded().isWaitForShowing);
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 60 * 4));
  EXPECT_EQ(network().cardKind(), platform::HouseAdNetwork::Kind::Rewarded);
  EXPECT_TRUE(results.empty());
}

TEST_F(AdUnitKinds, AClickForAnotherUnitLeavesTheCountersAlone) {
  start();
  network().Rewarded.OnAdClickedEvent("house-rewarded-2", {});
  // The id is the rewarded unit's, but the event is the interstitial kind's, and a unit listens to
  // its own kind only.
  network().Interstitial.OnAdClickedEvent(kRewardedId, {});
  EXPECT_EQ(rewarded().counterClick, 0);
  // The unit checks whether the reported id contains its identifier, not whether the two are
  // equal, so one unit's identifier must not be part of another's.
  network().Rewarded.OnAdClickedEvent(std::string("[") + kRewardedId + "]", {});
  EXPECT_EQ(rewarded().counterClick, 1) << "an id that contains the unit's identifier is its own";
}

TEST_F(AdUnitKinds, BannerLoadingIgnoresLoadAndAFailedBannerIsMadeAgain) {
  Settings::set("ads.house.banner.loads", nlohmann::json::array({"error", "fill"}));
  // A latency of one second keeps the request open long enough for the Load() call and the 30
  // frames after it.
  Settings::set("ads.house.load_latency", 1);
  start();
  using Kind = platform::HouseAdNetwork::Kind;
  ASSERT_TRUE(stepUntil([&] { return network().loadRequests(Kind::Banner) == 1; }, 120));
  EXPECT_EQ(banner().loadStatus(), Status::loading);
  banner().Load();
  frames(30);
  EXPECT_EQ(network().loadRequests(Kind::Banner), 1) << "loading: Load() does nothing";
  ASSERT_TRUE(stepUntil(banner(), Status::failed, 120));
  // A failed load leaves the created view in place, so "created" does not mean that there is an ad
  // to show.
  EXPECT_TRUE(banner().isBannerCreated());
  // The retry destroys the failed view and creates a new one.
  ASSERT_TRUE(stepUntil([&] { return network().loadRequests(Kind::Banner) == 2; }, 60 * 6));
  EXPECT_TRUE(stepUntil(banner(), Status::loaded, 120));
}

TEST_F(AdUnitKinds, ABannerShowsAtOnceWhenLoadedAndHidingMakesItReadyAgain) {
  start();
  ASSERT_TRUE(stepUntil(banner(), Status::loaded));
  banner().Show();
  EXPECT_EQ(banner().loadStatus(), Status::showing);
  EXPECT_TRUE(network().isBannerVisible(kBannerId));
  banner().Hide();
  // Hiding keeps the loaded ad: the status returns to loaded without a new request, and the next
  // Show() works at once.
  EXPECT_EQ(banner().loadStatus(), Status::loaded);
  frames(1);
  EXPECT_FALSE(network().isBannerVisible(kBannerId));
  banner().Show();
  EXPECT_EQ(banner().loadStatus(), Status::showing);
}

TEST_F(AdUnitKinds, ABannerShownOnLoadWaitsForItsAdAndAppearsAtTheTop) {
  // Both fields are set before start(), since the banner is created and begins to wait for its ad
  // there.
  banner().isShowOnLoad = true;
  banner().adPosition = BannerAdUnit::Position::Top;
  start();
  EXPECT_TRUE(banner().isWaitForShowing);
  ASSERT_TRUE(stepUntil(banner(), Status::showing, 200));
  frames(1);
  engine::GameObject* strip = network().bannerObject(kBannerId);
  ASSERT_NE(strip, nullptr);
  auto* r = strip->findChild("Strip")->getComponent<engine::RectTransform>();
  EXPECT_EQ(r->anchorMin.y, 1.0f) << "along the top edge";
}

TEST_F(AdUnitKinds, HidingABannerThatIsStillLoadingKeepsItLoading) {
  Settings::set("ads.house.load_latency", 2);
  start();
  ASSERT_EQ(banner().loadStatus(), Status::loading);
  // Hiding turns showing into loaded, but it must not do so from loading, or the unit would claim
  // an ad that has not arrived.
  banner().Hide();
  EXPECT_EQ(banner().loadStatus(), Status::loading);
}

TEST_F(AdUnitKinds, UnitsWithoutIdentifierNeitherLoadNorLoopThroughTheirDefault) {
  settings().bannerUnits().adUnit().identifier = "";
  settings().interstitialUnits().adUnit().identifier = "";
  settings().rewardedVideoUnits().adUnit().identifier = "";
  testing_support::LogCapture log;
  start();
  frames(120);
  EXPECT_TRUE(log.contains("No identifier on init. Skipping."));
  EXPECT_FALSE(interstitial().isInitialized());
  EXPECT_FALSE(interstitial().IsLoaded());
  // A unit without identifier passes its calls to the default unit. This one is the default, so
  // without a guard it would pass them to itself endlessly.
  interstitial().Show();
  std::vector<bool> results;
  rewarded().Show([&](bool w) { results.push_back(w); }, false);
  banner().Show();
  banner().Hide();
  banner().Load();
  EXPECT_TRUE(log.contains("(default_identifier) no default unit with an identifier - skip"));
  // Even a skipped show answers its caller, so code that waits for the result is not left hanging.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(network().loadRequests(platform::HouseAdNetwork::Kind::Interstitial), 0);
}

TEST_F(AdUnitKinds, ACustomUnitWithoutIdentifierShowsTheDefaultOne) {
  auto custom = std::make_unique<MaxAdsInterstitialAdUnit>("menu", "");
  MaxAdsInterstitialAdUnit* menu = custom.get();
  settings().interstitialUnits().addCustom(std::move(custom));
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  EXPECT_TRUE(menu->IsLoaded()) << "answered for the default unit";
  menu->Show();
  // The show is handed over completely: it is the default unit's status that moves, not just its
  // ad that is borrowed.
  EXPECT_EQ(interstitial().loadStatus(), Status::showing);
}

}  // namespace
