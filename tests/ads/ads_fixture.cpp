/*
 * Puts the engine, the settings and the ads code into a known state before a test and takes it
 * apart afterwards. SetUp prepares configuration and unit ids only; start() installs the network,
 * then makes the manager, and steps frames until the units are initialised. Tests then wait
 * through stepUntil, which polls a condition between frames.
 */
#include "tests/ads/ads_fixture.hpp"

#include "ads/vantro_main_thread_dispatcher.hpp"
#include "engine/net/reachability.hpp"
#include "platform/settings/settings.hpp"

void AdsTest::SetUp() {
  EngineTest::SetUp();
  platform::Settings::reset();
  platform::Settings::set("ads.house.init_latency", 0);
  platform::Settings::set("ads.house.load_latency", 0);
  platform::Settings::set("ads.house.viewer", "none");
  // Tests start the manager themselves, with the settings and consent they choose.
  platform::Settings::set("ads.auto_initialize", false);
  engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
  VantroMainThreadDispatcher::reset();
  settings_ = std::make_shared<AdsSettings>();
  settings_->bannerUnits().adUnit().identifier = kBannerId;
  settings_->interstitialUnits().adUnit().identifier = kInterstitialId;
  settings_->rewardedVideoUnits().adUnit().identifier = kRewardedId;
}

void AdsTest::TearDown() {
  EngineTest::TearDown();
  settings_.reset();
  platform::AdSdk::uninstall();
  platform::Settings::reset();
  engine::NetworkReachability::setOverride(std::nullopt);
  VantroMainThreadDispatcher::reset();
}

void AdsTest::start() {
  auto sdk = std::make_unique<platform::HouseAdNetwork>();
  // The raw pointer is taken before the move, because install() takes the ownership and network()
  // still has to reach the object.
  network_ = sdk.get();
  platform::AdSdk::install(std::move(sdk));
  manager_ = AdNetworksManager::instance();
  ASSERT_NE(manager_, nullptr);
  manager_->Initialize(settings_, true);
  ASSERT_TRUE(stepUntil([&] { return manager_->IsInitialized; }, 120));
}

bool AdsTest::stepUntil(const AdUnit& unit, AdUnit::LoadStatus status, int limit) {
  return stepUntil([&] { return unit.loadStatus() == status; }, limit);
}

bool AdsTest::stepUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frames(1);
  }
  // One more check after the loop, so that a condition met by the last frame counts. With a limit
  // of 0 no frame is stepped and the present state is the answer.
  return done();
}
