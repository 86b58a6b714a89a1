/*
 * Tests the game's ads facade on top of started ad units: how often interstitial requests get
 * through, what removing ads stops, and which source a rewarded video pays. startFacade() sets a
 * scripted viewer, waits until the units are loaded and only then creates the facade. Results are
 * heard through two signals that carry the source's name: the close, which also comes for unpaid
 * videos, and the completion, which comes only with the reward. The request count and the removal
 * of ads live in the key-value store and so outlast the facade.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/ads_control.hpp"
#include "economy/button_video.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "platform/settings/settings.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace {

using Status = AdUnit::LoadStatus;
using platform::Settings;
using testing_support::LogCapture;

int stored(const std::string& key) {
  return engine::KeyValueStore::main().getInt(key, -1);
}

// Counts matching lines, not matches, so a line that holds the fragment twice adds 1.
int count(const LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (const auto& l : log.lines())
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

// The game's facade over a started ads layer; `watching` is who sits in front of the videos.
class AdsFacade : public AdsTest {
 protected:
  // The viewer setting stands in for the player and ends the ads by itself, so tests that use this
  // helper need no taps.
  void startFacade(const char* watching = "watch", float countdown = 1) {
    Settings::set("ads.house.viewer", watching);
    Settings::set("ads.house.rewarded.countdown", countdown);
    Settings::set("ads.house.interstitial.close_after", 0.5);
    start();
    // Made once the units are loaded, so its banner request shows the banner at once.
    ASSERT_TRUE(stepUntil(banner(), Status::loaded));
    ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
    ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
    facade = engine::createObject("Services").addComponent<AdsControl>();
    ASSERT_EQ(AdsControl::Instance(), facade);
  }
  // A video of `from` that ends without its reward: only the close is announced.
  void expectNoReward(const char* from) {
    std::vector<std::string> heard;
    std::vector<std::string> closed;
    listen(heard);
    facade->onRewardVideoClose.add(engine::Delegate<void(const std::string&)>::bindCallable(
        &closed, 0, [&closed](const std::string& f) { closed.push_back(f); }));
    ASSERT_TRUE(facade->showRewardVideo(from));
    ASSERT_TRUE(stepUntil([&] { return !closed.empty(); }, 400));
    // Five more seconds after the close, so that a reward announced late would be caught too.
    frames(300);
    EXPECT_TRUE(heard.empty());
    // Comparing the whole list checks the source and also that the close was announced exactly
    // once.
    EXPECT_EQ(closed, std::vector<std::string>{from});
  }
  // Every screen that listens, with the sources it heard.
  void listen(std::vector<std::string>& heard) {
    using Handler = engine::Delegate<void(const std::string&)>;
    facade->onRewardVideoComplete.add(Handler::bindCallable(
        &heard, 0, [&heard](const std::string& from) { heard.push_back(from); }));
  }
  // Belongs to the game object it was added to, so a test that ends it early destroys that object
  // and stores the new facade here.
  AdsControl* facade = nullptr;
};

TEST_F(AdsFacade, EveryThirdInterstitialRequestReachesTheManagerAcrossRuns) {
  namespace fs = std::filesystem;
  fs::path dir = testing_support::freshTestFolder("ads-counter");
  auto& store = engine::KeyValueStore::main();
  // The store is opened on a file of its own, as the second half closes and reopens it to stand
  // for a new run.
  ASSERT_TRUE(store.open(dir / "player.db"));
  startFacade();
  LogCapture log;
  AdsControl::showAds();
  EXPECT_EQ(stored(AdsControl::kAdsCounter), 1);
  AdsControl::showAds();
  EXPECT_EQ(stored(AdsControl::kAdsCounter), 2);
  EXPECT_EQ(count(log, "### ADS: Inter"), 0);
  AdsControl::showAds();
  // The count runs 1, 2, 0: the third request sets it back and is the one passed on to the
  // manager.
  EXPECT_EQ(stored(AdsControl::kAdsCounter), 0);
  EXPECT_EQ(count(log, "### ADS: Inter"), 1);
  EXPECT_TRUE(stepUntil([&] { return network().isCardShown(); }, 5)) << "no pacing configured";
  // No tap is sent. The scripted viewer closes the card, and it must be gone before the next
  // interstitial can be shown.
  ASSERT_TRUE(stepUntil([&] { return !network().isCardShown(); }, 120));

  // Two more requests, then the game is closed and started again.
  AdsControl::showAds();
  AdsControl::showAds();
  store.close();
  ASSERT_TRUE(store.open(dir / "player.db"));
  // The 2 can only come from the file, because the store was closed and opened in between.
  EXPECT_EQ(stored(AdsControl::kAdsCounter), 2);
  AdsControl::showAds();
  EXPECT_EQ(count(log, "### ADS: Inter"), 2) << "the third request of the count, in a new run";
  EXPECT_EQ(stored(AdsControl::kAdsCounter), 0);
  // The store is closed before its folder is deleted, so that no open file is left in it.
  store.close();
  fs::remove_all(dir);
}

TEST_F(AdsFacade, RemovedAdsStopInterstitialsAndTheBannerForGood) {
  startFacade();
  ASSERT_TRUE(stepUntil([&] { return network().isBannerVisible(kBannerId); }, 120))
      << "the facade shows the banner when it is made";
  AdsControl::setAdsRemoved();
  EXPECT_TRUE(AdsControl::isAdsRemoved());
  // No frame is stepped after the removal, so the banner must be hidden within the call itself.
  EXPECT_FALSE(network().isBannerVisible(kBannerId));

  LogCapture log;
  // Six requests make two full cycles. The third and the sixth would normally reach the manager,
  // and the count ends at 0 again.
  for (int i = 0; i < 6; ++i)
    AdsControl::showAds();
  EXPECT_EQ(count(log, "### ADS: Inter"), 0) << "the count cycles, nothing is asked";
  EXPECT_EQ(stored(AdsControl::kAdsCounter), 0);
  AdsControl::ShowBanner();
  frames(30);
  EXPECT_FALSE(network().isBannerVisible(kBannerId));

  // A new run: the facade made again does not show a banner.
  engine::destroy(facade->gameObject());
  // A frame passes between the destruction and the new facade, so that the two do not overlap.
  frames(1);
  facade = engine::createObject("Services").addComponent<AdsControl>();
  frames(30);
  EXPECT_FALSE(network().isBannerVisible(kBannerId));
  EXPECT_FALSE(network().isCardShown());

  // Videos stay.
  std::vector<std::string> heard;
  listen(heard);
  // Removing ads covers the interstitials and the banner only; videos are watched by choice, for a
  // reward, and still have to pay.
  EXPECT_TRUE(facade->showRewardVideo("Shop"));
  ASSERT_TRUE(stepUntil([&] { return !heard.empty(); }, 200));
  EXPECT_EQ(heard, std::vector<std::string>{"Shop"});
}

TEST_F(AdsFacade, AWatchedVideoPaysItsOwnSourceOnce) {
  startFacade("watch");
  std::vector<std::string> heard;
  std::vector<std::string> closed;
  listen(heard);
  facade->onRewardVideoClose.add(engine::Delegate<void(const std::string&)>::bindCallable(
      &closed, 0, [&closed](const std::string& from) { closed.push_back(from); }));
  EXPECT_TRUE(AdsControl::GetRewardAvailable());
  ASSERT_TRUE(facade->showRewardVideo("DailyReward"));
  // Waits for the close and then 60 frames more, so a second announcement of the reward would show
  // up in the list.
  ASSERT_TRUE(stepUntil([&] { return !closed.empty(); }, 300));
  frames(60);
  EXPECT_EQ(heard, std::vector<std::string>{"DailyReward"}) << "announced once";
  EXPECT_EQ(closed, std::vector<std::string>{"DailyReward"});
  EXPECT_EQ(stored("c_rewarded__rew"), 1);
}

TEST_F(AdsFacade, AVideoClosedBeforeItsEndPaysNothing) {
  // The viewer leaves before the three-second countdown is over, so the close arrives without a
  // reward.
  startFacade("close_early", 3);
  expectNoReward("Spin");
}

TEST_F(AdsFacade, AVideoTheSdkFailsToShowPaysNothing) {
  // Set before the facade starts; startFacade() writes other keys and leaves this one as it is.
  Settings::set("ads.house.rewarded.displays", "fail");
  startFacade("watch");
  // The helper requires showRewardVideo() to return true even here: the result says that a show
  // was begun, not that a video was displayed, and the close still follows.
  expectNoReward("CollectStar");
}

TEST_F(AdsFacade, AVideoButtonShowsTheVideoOfItsSource) {
  startFacade("watch");
  std::vector<std::string> heard;
  listen(heard);
  engine::GameObject& button = engine::createObject("BtnVideo");
  // The button's source travels with the video and comes back in the completion signal, which lets
  // several screens share one facade and pick out their own reward.
  button.addComponent<ButtonVideo>()->VideoFrom = "Promote_manUI";
  button.getComponent<ButtonVideo>()->OnClick();
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 5));
  ASSERT_TRUE(stepUntil([&] { return !heard.empty(); }, 200));
  EXPECT_EQ(heard, std::vector<std::string>{"Promote_manUI"});
}

TEST_F(AdsFacade, NoVideoReadyStartsNothingAndTheButtonSaysWhy) {
  Settings::set("ads.house.rewarded.loads", "no_fill");
  Settings::set("ads.house.viewer", "watch");
  // startFacade() is not used, as it insists on a loaded rewarded unit, which the "no_fill" answer
  // rules out.
  start();
  facade = engine::createObject("Services").addComponent<AdsControl>();
  std::vector<std::string> heard;
  listen(heard);
  EXPECT_FALSE(AdsControl::GetRewardAvailable());
  // With no video ready the call returns false and nothing starts, so a caller must check the
  // result before it waits for a signal.
  EXPECT_FALSE(facade->showRewardVideo("hint"));
  frames(60);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(network().isCardShown());
}

TEST_F(AdsFacade, RateMyGameOpensTheStoresDetailsPage) {
  Settings::set("store.host", "https://store.example");
  engine::Application::setURLOpener("true");
  AdsControl::RateMyGame();
  EXPECT_EQ(engine::Application::lastOpenedURL(),
            "https://store.example/store/apps/details?id=" + engine::Application::identifier());
  // Put into the address as it stands, "&x=1" would be read as a second query parameter, so such
  // an identifier is refused and no address is built.
  engine::Application::setIdentifier("bad id&x=1");
  EXPECT_EQ(AdsControl::storeDetailsAddress(), "") << "not put into an address";
  // The identifier and the opener are set for the whole process, so both are put back for the
  // tests that run later.
  engine::Application::setIdentifier("");
  engine::Application::setURLOpener("");
}

}  // namespace
