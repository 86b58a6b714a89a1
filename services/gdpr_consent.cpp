#include "services/gdpr_consent.hpp"

#include <algorithm>
#include <cctype>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(GDPRConsent);

namespace {

constexpr const char* kLog = "Consent";
// What a request answers while no consent plugin is bound.
constexpr const char* kNotAsked = "false";

bool isTrue(std::string value) {
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value == "true";
}

}  // namespace

GDPRConsent* GDPRConsent::instance() {
  if (!_instance) {
    if (auto* found = engine::findObjectOfType<GDPRConsent>()) {
      _instance = found;
    } else {
      engine::GameObject& host = engine::createObject("GDPRConsent");
      host.addComponent<GDPRConsent>();
    }
  }
  return _instance.get();
}

void GDPRConsent::awake() {
  if (_instance && _instance.get() != this) {
    engine::destroy(gameObject());
    return;
  }
  _instance = this;
  engine::SceneManager::dontDestroyOnLoad(gameObject().root());
}

void GDPRConsent::onDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void GDPRConsent::GetConsent(const std::string& publisherId, const std::string& gameObjectName) {
  engine::Log::info(kLog, "GDPRConsent [static]: called for publisherId:" + publisherId);
  GDPRConsent* consent = instance();
  if (!consent) return;
  engine::Log::info(kLog, "GDPRConsent: no consent plugin on this platform (" + gameObjectName +
                              ") - answered not asked");
  consent->submitUserConsentAds(kNotAsked);
  consent->submitUserConsentAnalytics(kNotAsked);
}

void GDPRConsent::submitUserConsentAds(const std::string& value) {
  engine::Log::info(kLog, "GDPRConsent: submitUserConsentAds called with value:" + value);
  _isConsentAdsSet = true;
  _isConsentAds = isTrue(value);
  OnAdsConsent(_isConsentAds);
}

void GDPRConsent::submitUserConsentAnalytics(const std::string& value) {
  engine::Log::info(kLog, "GDPRConsent: submitUserConsentAnalytics called with value:" + value);
  _isConsentAnalyticsSet = true;
  _isConsentAnalytics = isTrue(value);
  OnAnalyticsConsent(_isConsentAnalytics);
}
