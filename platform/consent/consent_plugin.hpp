#pragma once

#include <memory>
#include <string>

namespace platform {

// The publisher's native consent plugin as the bridge reaches it: one call out, and two answers
// back as messages to the named scene object, "submitUserConsentAds" and
// "submitUserConsentAnalytics", each with the text "true" or "false". A phone build binds the
// Java class through the bridge; the desktop shows its own dialog.
class ConsentPlugin {
 public:
  static constexpr const char* kClassName = "com.quolm.plumeshare.GDPRConsent";
  static constexpr const char* kMethodName = "GetUserConsent";
  static constexpr const char* kAdsCallback = "submitUserConsentAds";
  static constexpr const char* kAnalyticsCallback = "submitUserConsentAnalytics";

  virtual ~ConsentPlugin();

  // The handle of the current activity ("currentActivity" of the player class); empty when
  // there is none.
  virtual std::string currentActivity() const = 0;
  virtual void GetUserConsent(const std::string& activity, const std::string& publisherId,
                              const std::string& gameObjectName) = 0;

  static ConsentPlugin& current();
  static void install(std::unique_ptr<ConsentPlugin> plugin);
  static void uninstall();

  // Hands an answer to the named object's receivers on the main thread; false when no
  // active object of that name has one.
  static bool deliver(const std::string& gameObjectName, const std::string& method, bool answer);
};

}  // namespace platform
