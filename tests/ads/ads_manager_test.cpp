/*
 * Drives the ads manager from start-up through shows, refusals and reset over the house network,
 * and checks its answers, its log and what the network displays. Tests concerned with start-up
 * install the network and call Initialize themselves, so that they can act in between; the others
 * go through start(). Waiting is done by stepping frames up to a limit. Tests that stop game time
 * to stand for an open dialog set the scale back to 1 at their end. The last tests look at the
 * objects built for the spinner, the banner overlay and the message window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/banner_overlay.hpp"
#include "ads/loading_screen_popup.hpp"
#include "ads/ui_helper.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/settings/settings.hpp"
#include "services/gdpr_consent.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace {

using Status = AdUnit::LoadStatus;
using platform::Settings;
using testing_support::LogCapture;

class AdsManager : public AdsTest {
 protected:
  // The index of the first log line containing `fragment`, or -1.
  static int lineOf(const LogCapture& log, const std::string& fragment) {
    const auto& lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  // A spinner as the game's persistent services carry it: a panel with a countdown text.
  LoadingScreenPopup& spinner() {
    engine::GameObject& root = engine::createObject("AdsSpinner");
    engine::GameObject& panel = engine::createObject("Panel", &root);
    // The panel starts hidden, so a test that later reads State() as true knows that the popup
    // raised it.
    panel.setActive(false);
    engine::GameObject& count = engine::createObject("Countdown", &panel);
    auto* popup = root.addComponent<LoadingScreenPopup>();
    // The references are wired by hand here; in the game's own prefab they come with the object,
    // which a test further down checks.
    popup->_panel = &panel;
    popup->_textCountdown = count.addComponent<engine::Text>();
    return *popup;
  }
};

TEST_F(AdsManager, ConsentReachesTheSdkTwoFramesBeforeItsStartAndUnitsFollowItsReadiness) {
  // Half a second of latency separates Initialize from the SDK's readiness, so that the frames in
  // between can be examined.
  Settings::set("ads.house.init_latency", 0.5);
  auto sdk = std::make_unique<platform::HouseAdNetwork>();
  network_ = sdk.get();
  platform::AdSdk::install(std::move(sdk));
  LogCapture log;
  manager_ = AdNetworksManager::instance();
  // Starts from the opposite of what Initialize is given. Reading false one frame later then
  // proves that the manager passed its own value on.
  network().setHasUserConsent(true);
  manager().Initialize(settings_, false);
  EXPECT_TRUE(log.contains("### ADS: INIT   house-banner-1  False"));
  frames(1);
  EXPECT_FALSE(network().hasUserConsent()) << "one frame later";
  EXPECT_FALSE(log.contains("### ADS: INIT max init sdk"));
  frames(2);
  EXPECT_TRUE(log.contains("### ADS: INIT max init sdk")) << "three frames later";
  EXPECT_LT(lineOf(log, "### ADS: INIT set consent"), lineOf(log, "### ADS: INIT 1"));

  // The SDK is ready after 0.5 s, the units 0.1 s of real time later, also under a dialog.
  engine::Time::timeScale(0);
  ASSERT_TRUE(stepUntil([&] { return network().isInitialized(); }, 40));
  EXPECT_FALSE(manager().IsInitialized);
  // Frames last 1/60 s, so five of them make 0.083 s, short of the 0.1 s the units wait. The up to
  // three frames stepped next cover the sixth, where the wait ends.
  frames(5);
  EXPECT_FALSE(manager().IsInitialized);
  ASSERT_TRUE(stepUntil([&] { return manager().IsInitialized; }, 3));
  EXPECT_TRUE(log.contains("### ADS: MaxSdk initialized! Consent: DoesNotApply Init AdUnits!"));
  EXPECT_TRUE(interstitial().isInitialized());
  EXPECT_FALSE(interstitial().GDPRConsent);
  engine::Time::timeScale(1);
}

TEST_F(AdsManager, AutomaticStartUpAsksForConsentAndUsesTheConfiguredUnits) {
  // Set before instance() makes the manager, as the fixture's SetUp switched automatic start-up
  // off. No test code calls Initialize here.
  Settings::set("ads.auto_initialize", true);
  auto sdk = std::make_unique<platform::HouseAdNetwork>();
  network_ = sdk.get();
  platform::AdSdk::install(std::move(sdk));
  // Consent is set beforehand, so the false read after start-up must have been written by the
  // manager and is not just a default.
  network().setHasUserConsent(true);
  LogCapture log;
  manager_ = AdNetworksManager::instance();
  ASSERT_TRUE(stepUntil([&] { return manager().IsInitialized; }, 60));
  // No consent object in this scene, so no answer can come: the ads are not personalised.
  EXPECT_TRUE(log.contains("### ADS: INIT   house-banner  False"))
      << "not asked: the ads are not personalised";
  EXPECT_FALSE(network().hasUserConsent());
  ASSERT_NE(manager().interstitial(), nullptr);
  // The id differs from the fixture's kInterstitialId, "house-inter-1". The units therefore come
  // from the manager's own configuration and not from settings_, which is never handed over in
  // this test.
  EXPECT_EQ(manager().interstitial()->identifier, "house-interstitial");
  EXPECT_TRUE(manager().interstitial()->isShowAdBreakPopup());
  EXPECT_FLOAT_EQ(manager().interstitial()->intervals.intervals.delayOnStart, 30);
  EXPECT_EQ(manager().interstitial()->intervals.intervalsCustom.size(), 2u);
  EXPECT_EQ(manager().rewardedVideo()->identifier, "house-rewarded");
}

TEST_F(AdsManager, ASecondInitializeStartsTheNewUnitsAtOnceOnAReadySdk) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  auto next = std::make_shared<AdsSettings>();
  next->interstitialUnits().adUnit().identifier = "house-inter-9";
  LogCapture log;
  // Initialize drops the old units within the call, while the new ones come up in later frames. In
  // between there is no interstitial, and callers have to expect null.
  manager().Initialize(next, true);
  EXPECT_TRUE(log.contains("#ADS: Reset"));
  EXPECT_FALSE(manager().IsInitialized) << "the old units are gone";
  EXPECT_EQ(manager().interstitial(), nullptr);
  // The SDK became ready during start(). The manager has to notice that state by itself, since
  // waiting for another ready event would leave the new units uninitialised for good.
  frames(3);
  EXPECT_TRUE(manager().IsInitialized) << "the SDK will not report ready again";
  EXPECT_EQ(manager().interstitial()->identifier, "house-inter-9");
  ASSERT_TRUE(stepUntil(*manager().interstitial(), Status::loaded));

  // After a reset there are no units at all, yet questions such as IsShowingInterstitial() must
  // still be answered, with false.
  manager().Reset();
  EXPECT_FALSE(manager().IsInitialized);
  EXPECT_EQ(manager().adUnitsCurrent(), nullptr);
  EXPECT_FALSE(manager().IsShowingInterstitial());
}

TEST_F(AdsManager, ABannerAskedForBeforeStartUpIsAskedForAgainOnceReady) {
  auto sdk = std::make_unique<platform::HouseAdNetwork>();
  network_ = sdk.get();
  platform::AdSdk::install(std::move(sdk));
  banner().isShowOnLoad = true;
  manager_ = AdNetworksManager::instance();
  LogCapture log;
  // Both calls come before Initialize, when there are no units to show. Each request waits on its
  // own and is repeated after start-up, so the log line is counted twice: equal requests are not
  // merged.
  manager().ShowBanner("", "level", false);
  manager().ShowBanner("", "level", false);
  manager().Initialize(settings_, true);
  ASSERT_TRUE(stepUntil([&] { return manager().IsInitialized; }, 60));
  frames(1);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) {
                            return l.find("#ADS: Show Banner after waitInit") != std::string::npos;
                          }),
            2);
  // The repeated request still needs a loaded banner, hence the further frames before the strip is
  // visible. Its placement, "level", has survived the wait.
  ASSERT_TRUE(stepUntil([&] { return network().isBannerVisible(kBannerId); }, 120));
  EXPECT_EQ(banner().placement(), "level");
  EXPECT_TRUE(manager()._showBannerOverlayNow()) << "drawn with the banner";

  manager().HideBanner();
  EXPECT_FALSE(network().isBannerVisible(kBannerId));
  EXPECT_FALSE(manager()._showBannerOverlayNow()) << "not drawn always in this configuration";
}

TEST_F(AdsManager, DisabledAdsStopInterstitialsAndBannersButNotVideos) {
  start();
  ASSERT_TRUE(stepUntil(banner(), Status::loaded));
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  EXPECT_TRUE(manager().AdsEnabled()) << "absent reads as enabled";
  manager().ShowBanner("", "", false);
  ASSERT_TRUE(stepUntil([&] { return network().isBannerVisible(kBannerId); }, 10));

  LogCapture log;
  manager().DisableAds();
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::KeyValueStore::main().getInt(AdNetworksManager::kAdsEnabledKey, -1), 0);
  EXPECT_FALSE(network().isBannerVisible(kBannerId));
  manager().ShowInterstitial();
  EXPECT_TRUE(log.contains("### NoAds"));
  EXPECT_FALSE(manager()._showBannerOverlayNow());
  manager().ShowBanner("", "", false);
  EXPECT_TRUE(log.contains("#ADS: Calling banner but ads are not enabled"));
  // Gives a postponed show the frames to appear, so that the missing banner is not just a matter
  // of looking too early.
  frames(3);
  EXPECT_FALSE(network().isBannerVisible(kBannerId));
  EXPECT_FALSE(manager()._showBannerOverlayNow()) << "no empty strip where no banner comes";

  bool watched = false;
  // Videos stay available with ads disabled, because the switch covers interstitials and banners
  // alone. The card is left open for the checks below.
  manager().ShowRewardedVideo([&](bool r) { watched = r; }, "", false, "");
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 10));
  EXPECT_EQ(network().cardKind(), platform::HouseAdNetwork::Kind::Rewarded);

  manager().ShowInterstitial();
  EXPECT_TRUE(log.contains("### NoAds"));
  // With ads enabled again the interstitial is still refused, now for another reason: the video's
  // card is on screen, and two full-screen ads must not overlap.
  manager().AdsEnabled(true);
  manager().ShowInterstitial();
  EXPECT_TRUE(log.contains("### ADS: Not show interstitial! (Rewarded is showing now!)"));
}

TEST_F(AdsManager, ReadinessAnswersAreTheUnitsAndFalseBeforeStartUp) {
  auto sdk = std::make_unique<platform::HouseAdNetwork>();
  network_ = sdk.get();
  platform::AdSdk::install(std::move(sdk));
  manager_ = AdNetworksManager::instance();
  EXPECT_FALSE(manager().RewardedVideoLoaded(""));
  EXPECT_FALSE(manager().IsInterstitialLoaded(""));
  bool called = false;
  // Without units the request is dropped within the call, and the callback does not hear even a
  // false. A caller must not count on an answer before start-up.
  manager().ShowRewardedVideo([&](bool) { called = true; }, "", false, "");
  EXPECT_FALSE(called) << "dropped before start-up";
  manager().Initialize(settings_, true);
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  EXPECT_TRUE(manager().RewardedVideoLoaded(""));
  EXPECT_EQ(manager().IsRewardedVideoReady(""), manager().RewardedVideoLoaded(""));
  EXPECT_TRUE(manager().IsInterstitialLoaded(""));
  // Blocking outranks the state of the units: both are still loaded, yet both answers turn to
  // false. IsRewardedVideoReady is compared with RewardedVideoLoaded before and after, since the
  // two must agree in either state.
  manager().isBlockLoading(true);
  EXPECT_FALSE(manager().IsInterstitialLoaded(""));
  EXPECT_FALSE(manager().RewardedVideoLoaded(""));
  EXPECT_EQ(manager().IsRewardedVideoReady(""), manager().RewardedVideoLoaded(""));
}

// Ads are asked for under dialogs, where game time stands still: the spinner counts real time.
TEST_F(AdsManager, TheAdBreakCountsDownAndShowsTheAdUnderADialog) {
  LoadingScreenPopup& popup = spinner();
  // Switches the countdown on for this unit. ShowInterstitial() then raises the popup first, and
  // the card follows after the panel has gone.
  interstitial()._isShowAdsBreakPopup = true;
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  engine::Time::timeScale(0);
  manager().ShowInterstitial();
  EXPECT_TRUE(popup.isAdsBreak);
  EXPECT_TRUE(popup.State()) << "the panel is up";
  std::vector<std::string> counted;
  // The 200 frames, about 3.3 s, end the loop should the panel never close.
  for (int i = 0; i < 200 && popup.State(); ++i) {
    frames(1);
    const std::string& t = popup._textCountdown->text;
    // Each text is recorded once, when it differs from the one before, so the many frames showing
    // "4" give a single entry. State() is read again because the frame just stepped may have
    // closed the panel, and its text no longer counts then.
    if (popup.State() && (counted.empty() || counted.back() != t)) counted.push_back(t);
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"4", "3", "2", "1"}));
  ASSERT_TRUE(stepUntil([&] { return network().isCardShown(); }, 5)) << "shown after the break";
  EXPECT_FALSE(popup.isShowing());
  engine::Time::timeScale(1);
}

TEST_F(AdsManager, TheGamesSpinnerIsWiredInThePersistentServices) {
  engine::GameObject* services = engine::SceneFiles::instantiate("Prefabs/Menu/DontDestroy");
  ASSERT_NE(services, nullptr);
  LoadingScreenPopup* popup = LoadingScreenPopup::instance();
  ASSERT_NE(popup, nullptr);
  // Proves that instance() answers with the popup carried by the prefab and not with one standing
  // elsewhere.
  EXPECT_TRUE(popup->gameObject().isChildOf(*services));
  ASSERT_TRUE(popup->_panel) << "its panel";
  EXPECT_FALSE(popup->State()) << "hidden until an ad is asked for";
  EXPECT_TRUE(popup->_textCountdown) << "its countdown";
  EXPECT_FLOAT_EQ(popup->_timeAdsBreakCounting, 2.5f);
  EXPECT_FLOAT_EQ(popup->_timeToShow, 4.0f);
  EXPECT_EQ(popup->_adsBreakCountingTicks, 3);
}

TEST_F(AdsManager, AVideoThatNeverLoadsGivesUpAfterFourRealSecondsUnderADialog) {
  // Makes each rewarded load fail, so the request below finds no video and has to wait behind the
  // spinner.
  Settings::set("ads.house.rewarded.loads", "no_fill");
  LoadingScreenPopup& popup = spinner();
  start();
  ASSERT_TRUE(stepUntil(rewarded(), Status::failed));
  engine::Time::timeScale(0);
  LogCapture log;
  int answers = 0;
  // Starts as true, so that the false expected below can come from the callback alone. The counter
  // beside it shows that the callback is called once and not again.
  bool watched = true;
  manager().ShowRewardedVideo(
      [&](bool r) {
        ++answers;
        watched = r;
      },
      "", false, "");
  EXPECT_TRUE(popup.isShowing());
  // 230 frames are 3.83 s, still inside the four seconds. The 20 frames that follow bring the wait
  // to 4.17 s, so the spinner must give up between the two checks.
  frames(60 * 4 - 10);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(popup.isShowing());
  frames(20);
  EXPECT_TRUE(log.contains("###Spinner: FAIL Action!"));
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(watched);
  EXPECT_FALSE(popup.isShowing());
  EXPECT_FALSE(popup.State());
  engine::Time::timeScale(1);
}

TEST_F(AdsManager, TheBannerOverlayIsAStripOnTheBannersEdge) {
  // Both choices are made before start(), because the strip is already expected right after it,
  // before a banner has been asked for.
  Settings::set("ads.banner_overlay_always", true);
  banner().adPosition = BannerAdUnit::Position::Top;
  start();
  ASSERT_TRUE(manager()._showBannerOverlayNow()) << "drawn from the start";
  frames(3);
  engine::GameObject* overlay = engine::GameObject::find(AdNetworksManager::kOverlayName);
  ASSERT_NE(overlay, nullptr);
  engine::GameObject* strip = overlay->findChild("BannerOverlayCanvas/ImageBannerOverlay");
  ASSERT_NE(strip, nullptr);
  auto* r = strip->getComponent<engine::RectTransform>();
  // An anchor and a pivot with y at 1 hang the strip from the top edge of the screen, following
  // the banner's Top position.
  EXPECT_FLOAT_EQ(r->anchorMin.y, 1);
  EXPECT_FLOAT_EQ(r->pivot.y, 1);
  EXPECT_FLOAT_EQ(r->sizeDelta.y, 90) << "135 of 1920 on a 1280 high screen";
  manager().HideBanner();
  EXPECT_TRUE(manager()._showBannerOverlayNow()) << "kept when drawn always";
}

TEST_F(AdsManager, TheMessageWindowCoversTheScreen) {
  engine::GameObject& host = engine::createObject("Helper");
  auto* helper = host.addComponent<UIHelper>();
  helper->ShowUnhideableWindow("No ads configuration");
  EXPECT_EQ(helper->spriteZero(), helper->spriteZero()) << "made once";
  // The window is built within the call: no frame is stepped before its canvas and text are looked
  // up.
  engine::GameObject* canvas = host.findChild("UIHelperCanvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->childCount(), 2u);
  auto* message = canvas->findChild("Window/Message")->getComponent<engine::Text>();
  EXPECT_EQ(message->text, "No ads configuration");
  EXPECT_EQ(message->fontSize, 40);
  EXPECT_FLOAT_EQ(canvas->child(0)->getComponent<engine::RectTransform>()->sizeDelta.x, 720);
}

}  // namespace
