#pragma once

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"

// The user's data-processing consent, for ads and for analytics. The desktop has no consent
// plugin to ask: until one is bound, every request is answered "not asked", which counts as no
// consent (ads are not personalised, analytics stay off).
class GDPRConsent : public engine::Behaviour {
 public:
  static GDPRConsent* instance();

  engine::Multicast<void(bool)> OnAdsConsent;
  engine::Multicast<void(bool)> OnAnalyticsConsent;
  bool _isConsentAdsSet = false;
  bool _isConsentAds = false;
  bool _isConsentAnalyticsSet = false;
  bool _isConsentAnalytics = false;

  // Asks the plugin for the answers, which come back through submitUserConsent*.
  static void GetConsent(const std::string& publisherId, const std::string& gameObjectName);

  // The plugin's answers: true exactly when the text is "true" in any letter case.
  void submitUserConsentAds(const std::string& value);
  void submitUserConsentAnalytics(const std::string& value);

  void awake() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<GDPRConsent> _instance = {};
};
