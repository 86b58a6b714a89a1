/*
 * Runs the consent object against two plugins: the recording one the fixture supplies as plugin_,
 * and the desktop one with its dialog and its file. A request travels from the consent object to
 * the installed plugin once some frames have passed, and the answer comes back into the object's
 * _isConsent flags and, for ads, on to a target named by object and method. Nothing moves unless
 * frames are stepped, so each test makes the object, steps, and only then looks. The desktop tests
 * install their plugin in SetUp, before any consent object exists.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads/ad_networks_manager.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/application.hpp"
#include "engine/ui/button.hpp"
#include "platform/ads/house_ad_network.hpp"
#include "platform/consent/consent_dialog.hpp"
#include "platform/consent/desktop_consent_plugin.hpp"
#include "platform/settings/settings.hpp"
#include "tests/services/services_fixture.hpp"

namespace {

using Consent = ServicesTest;

// Counts matching lines, not matches: a line that holds the fragment twice adds one.
int count(const testing_support::LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (const auto& l : log.lines())
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

TEST_F(Consent, AsksThePluginWithActivityPublisherAndItsRenamedObject) {
  GDPRConsent& consent = startConsent("pub-42");
  // Has to be an ASSERT, since the next line indexes the first request and an empty vector has
  // none.
  ASSERT_EQ(plugin_->requests.size(), 1u);
  const auto& r = plugin_->requests[0];
  EXPECT_EQ(r.activity, "test-activity");
  EXPECT_EQ(r.publisherId, "pub-42");
  EXPECT_EQ(r.objectName, "GDPRConsent_" + std::to_string(consent.gameObject().instanceId()));
  // The plugin gets the object's name only as a string, so the name sent and the name the object
  // now carries must be the same.
  EXPECT_EQ(consent.gameObject().name(), r.objectName);
  ASSERT_NE(GDPRConsent::DefaultPlugin, nullptr);
  EXPECT_EQ(GDPRConsent::DefaultPlugin->quolmFacade, "com.quolm.plumeshare.GDPRConsent");
}

TEST_F(Consent, ABlankPublisherIsReplacedByTheDefaultWithOneWarning) {
  platform::Settings::set("consent.publisher_id", "pub-default");
  testing_support::LogCapture log;
  // Three spaces rather than an empty string: a publisher made only of whitespace counts as
  // missing too.
  startConsent("   ");
  ASSERT_EQ(plugin_->requests.size(), 1u);
  EXPECT_EQ(plugin_->requests[0].publisherId, "pub-default");
  EXPECT_EQ(count(log, "USE DEFAULT GDPR PULISHER ID"), 1);
}

TEST_F(Consent, OfflineItWaitsAndAsksOnceTheNetworkIsBack) {
  // Set before the object is made, so that its very first check already finds no network.
  engine::NetworkReachability::setOverride(engine::Reachability::NotReachable);
  testing_support::LogCapture log;
  makeConsent("p");
  frames(60 * 11);  // 11 s of game time: the first test, then two more
  EXPECT_TRUE(plugin_->requests.empty());
  // The two notices are logged once for the whole wait, while the check line is logged at each
  // attempt; its count of 3 pins the pace of the retries.
  EXPECT_EQ(count(log, "GDPRConsent: No internet connection!"), 1);
  EXPECT_EQ(count(log, "GDPRConsent: Start waiting for internet connection"), 1);
  EXPECT_EQ(count(log, "GDPRConsent: Check internet connection..."), 3);
  engine::NetworkReachability::setOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
  // Leaves time for the next attempt to run. The failed attempts must not have piled up: exactly
  // one request follows.
  frames(60 * 5);
  EXPECT_EQ(count(log, "GDPRConsent: Internet connection wait - OK!"), 1);
  EXPECT_EQ(plugin_->requests.size(), 1u);
}

TEST_F(Consent, ASecondConsentObjectIsDestroyedAndTheFirstKeepsServing) {
  GDPRConsent& first = startConsent();
  makeConsent("pub-other");
  // Long enough for the second object to have asked if it were still alive; the request count
  // stays at the first object's one.
  frames(30);
  EXPECT_EQ(GDPRConsent::instance(), &first);
  EXPECT_EQ(plugin_->requests.size(), 1u);
}

TEST_F(Consent, TheAdsAnswerReachesTheAdsManagersInitialize) {
  auto sdk = std::make_unique<platform::HouseAdNetwork>();
  // Taken before the move, because install() receives the ownership; the pointer is not used after
  // uninstall() below.
  platform::HouseAdNetwork* network = sdk.get();
  platform::AdSdk::install(std::move(sdk));
  // The answer is passed on by these two strings; the test itself never calls Initialize.
  GDPRConsent* consent =
      makeConsent("pub-ads", {{.target = "AdNetworksManager", .method = "Initialize"}});
  stepUntil([&] { return !plugin_->requests.empty(); }, 120);
  // Both answers go through the same objects, so "false" has to overwrite the "true" before it.
  // The comparison below wraps the answer in std::string to compare the text, not the pointers.
  for (const char* answer : {"true", "false"}) {
    consent->submitUserConsentAds(answer);
    ASSERT_NE(AdNetworksManager::instance(), nullptr);
    frames(2);  // the manager hands the flag to the SDK on its next frame
    EXPECT_EQ(network->hasUserConsent(), std::string(answer) == "true") << answer;
  }
  EXPECT_TRUE(consent->_isConsentAdsSet);
  platform::AdSdk::uninstall();
}

// The desktop plugin: its dialog, its file, its headless answers.
class DesktopConsent : public ServicesTest {
 protected:
  // The base set-up comes first and installs the recording plugin, which the desktop one then
  // replaces. plugin_ is cleared so that nothing here reads requests from the replaced plugin.
  void SetUp() override {
    ServicesTest::SetUp();
    auto plugin = std::make_unique<platform::DesktopConsentPlugin>(dir_);
    desktop_ = plugin.get();
    platform::ConsentPlugin::install(std::move(plugin));
    plugin_ = nullptr;
  }
  // Twelve frames are enough for the request to go out and for the plugin either to answer or to
  // put its dialog up. The reference holds only until the object is destroyed.
  GDPRConsent& start() {
    GDPRConsent* consent = makeConsent("pub-desk");
    frames(12);
    return *consent;
  }
  // Returns null when the dialog is not up, when its panel has no such child and when the child
  // has no button, so the tests assert on the result before clicking it.
  engine::Button* dialogButton(const std::string& name) {
    engine::GameObject* dialog = engine::GameObject::find(platform::ConsentDialog::kObjectName);
    if (!dialog) return nullptr;
    engine::GameObject* b = dialog->findChild("Panel/" + name);
    return b ? b->getComponent<engine::Button>() : nullptr;
  }
  platform::DesktopConsentPlugin* desktop_ = nullptr;
};

TEST_F(DesktopConsent, TheDialogAsksOnceAndLaterStartsAnswerFromItsFile) {
  platform::Settings::set("consent.ask_headless", true);
  GDPRConsent* consent = &start();
  ASSERT_NE(dialogButton("Accept"), nullptr) << "the dialog is up";
  EXPECT_FALSE(consent->_isConsentAnalyticsSet) << "no answer while the player reads";
  dialogButton("Ads")->click();  // personalised ads off, analytics left on
  dialogButton("Accept")->click();
  frames(3);
  EXPECT_EQ(engine::GameObject::find(platform::ConsentDialog::kObjectName), nullptr);
  EXPECT_TRUE(consent->_isConsentAdsSet);
  EXPECT_FALSE(consent->_isConsentAds);
  EXPECT_TRUE(consent->_isConsentAnalytics);
  // Reads back what the plugin kept for this publisher: the same pair the consent object received.
  auto kept = desktop_->stored("pub-desk");
  ASSERT_TRUE(kept.has_value());
  EXPECT_FALSE(kept->ads);
  EXPECT_TRUE(kept->analytics);

  // The next start: no dialog, the same answers at once.
  engine::destroy(consent->gameObject());
  // The old object goes during this frame and the statics are cleared after it, so the second
  // start in this process behaves like a new run. Left in place, the first instance could make the
  // new object count as a duplicate.
  frames(1);
  GDPRConsent::resetStatics();
  consent = &start();
  // The plugin is the same one across both starts, so 1 is the dialog of the first start alone.
  EXPECT_EQ(desktop_->dialogsShown(), 1);
  EXPECT_TRUE(consent->_isConsentAnalyticsSet);
  EXPECT_TRUE(consent->_isConsentAnalytics);
  EXPECT_FALSE(consent->_isConsentAds);
}

TEST_F(DesktopConsent, RefuseAnswersNoToBoth) {
  platform::Settings::set("consent.ask_headless", true);
  GDPRConsent& consent = start();
  ASSERT_NE(dialogButton("Refuse"), nullptr);
  dialogButton("Refuse")->click();
  frames(2);
  // Both answers must have arrived before the next line means anything, since an unanswered flag
  // could be false as well.
  EXPECT_TRUE(consent._isConsentAdsSet && consent._isConsentAnalyticsSet);
  EXPECT_FALSE(consent._isConsentAds || consent._isConsentAnalytics);
}

TEST_F(DesktopConsent, HeadlessRunsAnswerFromSettingsAndKeepNothing) {
  engine::Application::setHeadless(true);
  // Only analytics gets a setting; ads has none here and comes out as no.
  platform::Settings::set("consent.headless.analytics", true);
  GDPRConsent& consent = start();
  // Switched back before the checks, because the flag belongs to the whole application and later
  // tests would inherit it.
  engine::Application::setHeadless(false);
  EXPECT_EQ(desktop_->dialogsShown(), 0);
  EXPECT_TRUE(consent._isConsentAnalytics);
  EXPECT_FALSE(consent._isConsentAds);
  EXPECT_FALSE(std::filesystem::exists(desktop_->file()));
}

// The four contents are text that is not JSON, JSON that is not an object, an entry with a number
// for ads and no analytics, and a complete entry for another publisher.
TEST_F(DesktopConsent, ABrokenOrForeignFileMeansThePlayerIsAskedAgain) {
  struct Case {
    const char* content;
  };
  for (Case c : {Case{"{not json"}, Case{"[1, 2]"}, Case{R"({"publisher": "pub-desk", "ads": 1})"},
                 Case{R"({"publisher": "someone-else", "ads": true, "analytics": true})"}}) {
    // The temporary stream truncates the file and closes it at the end of the statement, so
    // stored() reads the whole new content and nothing of the case before.
    std::ofstream(desktop_->file()) << c.content;
    EXPECT_FALSE(desktop_->stored("pub-desk").has_value()) << c.content;
  }
  // Overwrites the foreign file left by the loop. The two values differ, so swapping ads and
  // analytics on the way through the file would show.
  ASSERT_TRUE(desktop_->store("pub-desk", {true, false}));
  auto kept = desktop_->stored("pub-desk");
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->ads);
  EXPECT_FALSE(kept->analytics);
}

}  // namespace
