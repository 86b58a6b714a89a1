/*
 * Asks the player for consent through a platform plugin and spreads the two answers, for ads and
 * for analytics. The scene's instance waits for a connection, then calls the static GetConsent(),
 * which goes through a separately made DefaultPlugin object to the consent plugin, passing the
 * scene object's name. Answers enter as text at submitUserConsentAds() and
 * submitUserConsentAnalytics(), which record them, run the calls configured in the scene and then
 * notify code subscribers. The analytics answer is also stored, so the next run can apply it in
 * awake() before asking again.
 */
#include "services/gdpr_consent.hpp"

#include <algorithm>
#include <cctype>

#include "ads/ad_networks_manager.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/runtime/reset_hooks.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/log.hpp"
#include "platform/analytics/analytics.hpp"
#include "platform/consent/consent_plugin.hpp"
#include "platform/settings/settings.hpp"

SPLASH_COMPONENT(GDPRConsent)
    .field("isLog", &GDPRConsent::isLog)
    .field("publisherID", &GDPRConsent::publisherID)
    .field("onAdsConsent", &GDPRConsent::onAdsConsent)
    .field("onAnalyticsConsent", &GDPRConsent::onAnalyticsConsent);
SPLASH_METHOD(GDPRConsent, submitUserConsentAds);
SPLASH_METHOD(GDPRConsent, submitUserConsentAnalytics);

// The scene's ads answer goes to the ads manager's Initialize(bool).
[[maybe_unused]] static const bool adsInitializeByName =
    (engine::NamedMethods::add<AdNetworksManager>(
         "Initialize",
         static_cast<void (AdNetworksManager::*)(bool)>(&AdNetworksManager::Initialize)),
     true);

std::unique_ptr<GDPRConsent> GDPRConsent::DefaultPlugin = {};

namespace {

constexpr const char* kLog = "GDPRConsent";
constexpr const char* kDefaultPublisherSetting = "consent.publisher_id";
constexpr const char* kDefaultPublisher = "splashdown-desktop";

bool isTrue(const std::string& value) {
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "true";
}

bool blank(const std::string& s) {
  // An empty string is blank too, since all_of is true for an empty range.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Services a scene call may name before anything made them.
engine::GameObject* serviceObject(const std::string& name) {
  if (name == "AdNetworksManager")
    if (auto* m = AdNetworksManager::instance()) return &m->gameObject();
  return nullptr;
}

}  // namespace

void GDPRConsent::log(const std::string& line) const {
  if (isLog) engine::Log::info(kLog, line);
}

bool GDPRConsent::isAnalyticsEnabledLastTime() {
  return engine::KeyValueStore::main().getInt(kAnalyticsEnabledKey, 0) == 1;
}

void GDPRConsent::isAnalyticsEnabledLastTime(bool value) {
  engine::KeyValueStore::main().setInt(kAnalyticsEnabledKey, value ? 1 : 0);
}

bool GDPRConsent::isInternetConnectionAvailable() const {
  return engine::NetworkReachability::isReachable();
}

void GDPRConsent::awake() {
  // A second instance removes itself and returns before it can rename, persist or touch the
  // collection setting.
  if (_instance && _instance.get() != this) {
    engine::destroy(gameObject());
    return;
  }
  _instance = this;
  engine::SceneManager::dontDestroyOnLoad(gameObject());
  // The instance id makes the name unique, as the plugin is given nothing but this name to
  // identify the object: "Consent" with id 42 becomes "Consent_42".
  gameObject().name(gameObject().name() + "_" + std::to_string(gameObject().instanceId()));
  // Off until the player has answered at least once.
  platform::EngineAnalytics::setCollectionEnabled(isAnalyticsEnabledLastTime());
  _publisherId = publisherID;
  if (blank(publisherID)) {
    engine::Log::warning(kLog, "USE DEFAULT GDPR PULISHER ID");
    _publisherId = platform::Settings::getString(kDefaultPublisherSetting, kDefaultPublisher);
  }
}

void GDPRConsent::start() {
  // A duplicate rejected in awake() must not ask a second time.
  if (_instance.get() != this) return;
  startCoroutine(requestConsent());
}

void GDPRConsent::onDestroy() {
  // A destroyed duplicate must leave the live instance registered.
  if (_instance.get() == this) _instance.reset();
}

engine::Routine GDPRConsent::requestConsent() {
  co_await engine::realSeconds(0.1f);
  if (isInternetConnectionAvailable()) {
    log("GDPRConsent: Get consent!");
    askPlugin();
  } else {
    engine::Log::info(kLog, "GDPRConsent: No internet connection!");
    co_await waitInternetConnection();
  }
}

engine::Routine GDPRConsent::waitInternetConnection() {
  engine::Log::info(kLog, "GDPRConsent: Start waiting for internet connection");
  while (true) {
    // Checked before the first wait, so a connection that is already back is used without a delay;
    // otherwise the check repeats after five seconds.
    if (isInternetConnectionAvailable()) {
      engine::Log::info(kLog, "GDPRConsent: Internet connection wait - OK!");
      askPlugin();
      co_return;
    }
    engine::Log::info(kLog, "GDPRConsent: Check internet connection...");
    co_await engine::seconds(5);
  }
}

void GDPRConsent::askPlugin() {
  GetConsent(_publisherId, gameObject().name());
}

void GDPRConsent::GetConsent(const std::string& publisherId, const std::string& gameObjectName) {
  engine::Log::info(kLog, "GDPRConsent [static]: called for publisherId:" + publisherId);
  if (GDPRConsent* bridge = getDefaultPlugin()) bridge->getConsent(publisherId, gameObjectName);
}

GDPRConsent* GDPRConsent::getDefaultPlugin() {
  if (!DefaultPlugin) {
    std::string activity = platform::ConsentPlugin::current().currentActivity();
    // Failure is not remembered: DefaultPlugin stays empty, so a later call tries again.
    if (activity.empty()) {
      engine::Log::error(kLog, "No parent activity specified");
      return nullptr;
    }
    // This object is attached to no game object here and serves just to carry the activity and
    // make the plugin call, so getConsent() must not rely on its own gameObject().
    auto bridge = std::make_unique<GDPRConsent>();
    bridge->quolmFacade = platform::ConsentPlugin::kClassName;
    bridge->isLog = true;
    bridge->currentActivity = activity;
    DefaultPlugin = std::move(bridge);
  }
  return DefaultPlugin.get();
}

void GDPRConsent::getConsent(const std::string& publisherId, const std::string& gameObjectName) {
  log("GDPRConsent: static getConsent called for plugin. Name = " + gameObjectName);
  platform::ConsentPlugin::current().GetUserConsent(currentActivity, publisherId, gameObjectName);
}

void GDPRConsent::callScene(const std::vector<engine::PersistentCall>& calls, bool answer) {
  for (const auto& call : calls) {
    // An empty target means this object; otherwise the name is searched, and a known service is
    // the last resort.
    engine::GameObject* target =
        call.target.empty() ? &gameObject() : engine::GameObject::find(call.target);
    if (!target) target = serviceObject(call.target);
    // The answer travels as "true" or "false" text. A call without a receiver is logged and the
    // remaining ones still run.
    if (!target ||
        !engine::NamedMethods::send(*target, call.method, answer ? "true" : "false", false))
      engine::Log::error(
          kLog, "GDPRConsent: no receiver for \"" + call.method + "\" on \"" + call.target + "\"");
  }
}

void GDPRConsent::submitUserConsentAds(const std::string& value) {
  log("GDPRConsent: submitUserConsentAds called with value:" + value);
  // Both fields are written before anyone is told, so receivers that read them see the new answer.
  _isConsentAdsSet = true;
  // Only "true" in any letter case is consent; "1", "yes", an empty text or " true" with a space
  // count as refusal.
  _isConsentAds = isTrue(value);
  callScene(onAdsConsent, _isConsentAds);
  OnAdsConsent(_isConsentAds);
}

void GDPRConsent::submitUserConsentAnalytics(const std::string& value) {
  log("GDPRConsent: submitUserConsentAnalytics called with value:" + value);
  _isConsentAnalyticsSet = true;
  _isConsentAnalytics = isTrue(value);
  // Kept, so the engine's own collection starts as the player last chose.
  isAnalyticsEnabledLastTime(_isConsentAnalytics);
  callScene(onAnalyticsConsent, _isConsentAnalytics);
  OnAnalyticsConsent(_isConsentAnalytics);
  platform::EngineAnalytics::setCollectionEnabled(_isConsentAnalytics);
}

void GDPRConsent::resetStatics() {
  DefaultPlugin.reset();
  _instance.reset();
}

namespace {
// Initialising this constant registers the hook at start-up; its value is not used. After a reset,
// collection stays off until awake() or an analytics answer sets it again.
[[maybe_unused]] const bool consentReset = [] {
  engine::ResetHooks::add([] {
    GDPRConsent::resetStatics();
    platform::EngineAnalytics::setCollectionEnabled(false);
  });
  return true;
}();
}  // namespace
