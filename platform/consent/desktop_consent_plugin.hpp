#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/consent/consent_plugin.hpp"

namespace platform {

// The consent plugin on the desktop. The first time a publisher asks, it shows its dialog and
// keeps the answers in "consent.json" of the data directory; later starts answer from the file
// at once. Headless runs never wait for a person: unless consent.ask_headless is set they
// answer consent.headless.ads and consent.headless.analytics (both false by default) and store
// nothing. Answers reach the named object at the next frame, as the phone's would.
class DesktopConsentPlugin final : public ConsentPlugin {
 public:
  static constexpr const char* kFileName = "consent.json";

  struct Answers {
    bool ads = false;
    bool analytics = false;
  };

  explicit DesktopConsentPlugin(std::filesystem::path dataDir);

  std::string currentActivity() const override { return "desktop"; }
  void GetUserConsent(const std::string& activity, const std::string& publisherId,
                      const std::string& gameObjectName) override;

  // The kept answers for the publisher; none when unanswered or the file is unreadable.
  std::optional<Answers> stored(const std::string& publisherId) const;
  bool store(const std::string& publisherId, Answers answers) const;
  std::filesystem::path file() const { return dataDir_ / kFileName; }
  int dialogsShown() const { return dialogsShown_; }

 private:
  void answer(const std::string& gameObjectName, Answers answers) const;

  std::filesystem::path dataDir_;
  int dialogsShown_ = 0;
};

}  // namespace platform
