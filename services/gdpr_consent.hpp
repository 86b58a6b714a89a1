#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/button.hpp"

// Obtains the player's data-processing consent (for ads and for analytics) from the native
// consent plugin and hands both answers on. One lives in the start-up scene for the whole run;
// a second, detached one is the plain bridge to the plugin (DefaultPlugin).
class GDPRConsent : public engine::Behaviour {
 public:
  static constexpr const char* kAnalyticsEnabledKey = "_isAnalyticsEnabledLastTime";

  // Scene settings.
  bool isLog = true;
  std::string publisherID = {};
  // Scene calls with the answer as "true"/"false"; a target names an object in the loaded
  // scenes or a service that is made on first use ("AdNetworksManager").
  std::vector<engine::PersistentCall> onAdsConsent = {};
  std::vector<engine::PersistentCall> onAnalyticsConsent = {};

  // The bridge object's plugin handles.
  std::string quolmFacade = {};
  std::string currentActivity = {};

  engine::Multicast<void(bool)> OnAdsConsent;
  engine::Multicast<void(bool)> OnAnalyticsConsent;
  bool _isConsentAdsSet = false;
  bool _isConsentAds = false;
  bool _isConsentAnalyticsSet = false;
  bool _isConsentAnalytics = false;

  static GDPRConsent* instance() { return _instance.get(); }
  static std::unique_ptr<GDPRConsent> DefaultPlugin;

  static bool isAnalyticsEnabledLastTime();
  static void isAnalyticsEnabledLastTime(bool value);
  bool isInternetConnectionAvailable() const;

  static void GetConsent(const std::string& publisherId, const std::string& gameObjectName);
  // The bridge, made on first use; null when the plugin has no activity to attach to.
  static GDPRConsent* getDefaultPlugin();
  void getConsent(const std::string& publisherId, const std::string& gameObjectName);

  // The plugin's answers.
  void submitUserConsentAds(const std::string& value);
  void submitUserConsentAnalytics(const std::string& value);

  // The identifier the plugin is asked with: publisherID, or the build's default when blank.
  const std::string& publisherIdInUse() const { return _publisherId; }

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Drops the bridge and the instance handle (fresh engine in tests).
  static void resetStatics();

 private:
  engine::Routine requestConsent();
  engine::Routine waitInternetConnection();
  void askPlugin();
  void callScene(const std::vector<engine::PersistentCall>& calls, bool answer);
  void log(const std::string& line) const;

  std::string _publisherId = {};
  static inline engine::Ref<GDPRConsent> _instance = {};
};
