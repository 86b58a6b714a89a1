/*
 * Each test starts from the engine fixture, then gets desktop services that write into its own
 * folder and a consent plugin that only records requests. A consent object created here asks some
 * frames later, and its answer is delivered by finding the object under the recorded name and
 * calling its submit methods. Real-time waits and worker threads are covered by stepping frames
 * with short sleeps between them.
 */
#include "tests/services/services_fixture.hpp"

#include <chrono>
#include <thread>

#include "engine/net/main_thread.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/application.hpp"
#include "platform/analytics/advertising_id.hpp"
#include "platform/analytics/desktop_analytics.hpp"
#include "platform/settings/settings.hpp"
#include "services/firebase_logger.hpp"

// Answers the latest request, so at least one must have been recorded: back() needs a non-empty
// vector. A failed ASSERT leaves only this method, and the calling test goes on.
void ScriptedConsentPlugin::answer(const std::string& ads, const std::string& analytics) const {
  const std::string& name = requests.back().objectName;
  engine::GameObject* target = engine::GameObject::find(name);
  ASSERT_NE(target, nullptr) << name;
  auto* consent = target->getComponent<GDPRConsent>();
  ASSERT_NE(consent, nullptr);
  consent->submitUserConsentAds(ads);
  consent->submitUserConsentAnalytics(analytics);
}

void ServicesTest::SetUp() {
  EngineTest::SetUp();
  platform::Settings::reset();
  platform::Settings::set("analytics.firebase.check_latency", 0);
  dir_ = testing_support::freshTestFolder("services");
  engine::Application::setPersistentDataPath(dir_);
  engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
  auto plugin = std::make_unique<ScriptedConsentPlugin>();
  // Taken before ownership moves to install(), so the pointer may be used only while the plugin
  // stays installed.
  plugin_ = plugin.get();
  platform::ConsentPlugin::install(std::move(plugin));
  platform::Analytics::install(std::make_unique<platform::DesktopAnalytics>(dir_));
  platform::SocialEvents::install(std::make_unique<platform::DesktopSocialEvents>(dir_));
  platform::AdvertisingId::install(std::make_unique<platform::DesktopAdvertisingId>(dir_));
}

void ServicesTest::TearDown() {
  // The engine is reset while the services are still installed, so whatever runs during that reset
  // can still reach them.
  EngineTest::TearDown();
  engine::MainThread::reset();
  platform::AdvertisingId::uninstall();
  platform::SocialEvents::uninstall();
  platform::Analytics::uninstall();
  platform::ConsentPlugin::uninstall();
  platform::Settings::reset();
  engine::NetworkReachability::setOverride(std::nullopt);
  // With an error code, a folder that cannot be removed does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

GDPRConsent& ServicesTest::startConsent(const std::string& publisherId) {
  // 120 frames with 2 ms sleeps take at least 240 ms, which leaves room for the 0.1 s wait.
  GDPRConsent* consent = makeConsent(publisherId);
  // The request goes 0.1 s of real time after the first frame.
  stepUntil([&] { return !plugin_->requests.empty(); }, 120);
  return *consent;
}

GDPRConsent* ServicesTest::makeConsent(const std::string& publisherId,
                                       std::vector<engine::PersistentCall> onAdsConsent) {
  // Set up as a scene file would: the fields before the creation hook.
  engine::GameObject& o = engine::createObject("GDPRConsent");
  o.setActive(false);
  auto* consent = o.addComponent<GDPRConsent>();
  consent->publisherID = publisherId;
  consent->onAdsConsent = std::move(onAdsConsent);
  o.setActive(true);
  return consent;
}

// The condition is checked before each frame and once more after the last, so a change made by the
// final frame counts and a limit of 0 still checks once.
bool ServicesTest::stepUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

void ServicesTest::waitFirebaseReady() {
  ASSERT_TRUE(stepUntil([] { return FirebaseLogger::instance()->_isFirebaseReady.load(); }));
}

std::vector<nlohmann::json> ServicesTest::firebaseLines() const {
  return platform::JsonLinesLog::read(dir_ / platform::DesktopAnalytics::kFileName);
}

std::vector<nlohmann::json> ServicesTest::facebookLines() const {
  return platform::JsonLinesLog::read(dir_ / platform::DesktopSocialEvents::kFileName);
}
