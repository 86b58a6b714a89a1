/*
 * Holds the one consent plugin in use and carries its answers back to the scene. With none
 * installed, current() falls back to a default that merely logs a warning, so callers need no null
 * check. deliver() looks the receiver up by name at each call, so no pointer to it is kept between
 * question and answer.
 */
#include "platform/consent/consent_plugin.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "GDPRConsent";

// Until one is installed: nobody answers, so consent stays unanswered.
class NoConsentPlugin final : public ConsentPlugin {
 public:
  std::string currentActivity() const override { return {}; }
  void GetUserConsent(const std::string&, const std::string&, const std::string&) override {
    engine::Log::warning(kLog, "GDPRConsent: no consent plugin installed; nobody will answer");
  }
};

// Built on first use, so install() works even while other static objects are being initialised.
std::unique_ptr<ConsentPlugin>& installed() {
  static std::unique_ptr<ConsentPlugin> p;
  return p;
}

}  // namespace

ConsentPlugin::~ConsentPlugin() = default;

ConsentPlugin& ConsentPlugin::current() {
  static NoConsentPlugin none;
  auto& p = installed();
  return p ? *p : static_cast<ConsentPlugin&>(none);
}

void ConsentPlugin::install(std::unique_ptr<ConsentPlugin> plugin) {
  // The previous plugin is destroyed here, so references taken from current() before this must be
  // dropped.
  installed() = std::move(plugin);
}

void ConsentPlugin::uninstall() {
  installed().reset();
}

bool ConsentPlugin::deliver(const std::string& gameObjectName, const std::string& method,
                            bool answer) {
  engine::GameObject* target = engine::GameObject::find(gameObjectName);
  if (!target || !engine::NamedMethods::send(*target, method, answer ? "true" : "false", false)) {
    engine::Log::warning(kLog, "GDPRConsent: no receiver \"" + gameObjectName + "\" for " + method);
    return false;
  }
  return true;
}

}  // namespace platform
