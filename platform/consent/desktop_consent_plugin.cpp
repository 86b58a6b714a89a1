/*
 * Answers a consent request from the first source that applies: the kept file, the settings in a
 * headless run, or the dialog. Answers from the dialog are stored and then sent; headless ones are
 * sent without being stored. These routes end in answer(), which posts the two results to the main
 * thread, ads before analytics, so the asking object is not called back from inside its own
 * request.
 */
#include "platform/consent/desktop_consent_plugin.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/json_limits.hpp"
#include "engine/net/main_thread.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "platform/consent/consent_dialog.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "GDPRConsent";
// A consent file is a few dozen bytes; anything far larger is not ours.
constexpr std::streamsize kMaxFileBytes = 64 * 1024;

// The text goes to a temporary file, is synced, and is then renamed over the real one, so a crash
// midway leaves the old record whole. A short write counts as failure, and the temporary file is
// removed.
bool writeDurably(const std::filesystem::path& path, const std::string& text) {
  std::string temp = path.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

DesktopConsentPlugin::DesktopConsentPlugin(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {}

std::optional<DesktopConsentPlugin::Answers> DesktopConsentPlugin::stored(
    const std::string& publisherId) const {
  std::ifstream in(file(), std::ios::binary);
  if (!in) return std::nullopt;
  // One byte more than the limit is asked for, so a file that is too large shows itself: 70000
  // bytes yield 65537, over 65536, and are not parsed.
  std::string text(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::string error;
  auto j = text.size() > static_cast<std::size_t>(kMaxFileBytes) ? std::nullopt
                                                                 : engine::parseJson(text, error);
  // The object check must come first, since looking up a key in an array or a number throws. A
  // missing key is added as null and so fails its type test.
  if (!j || !j->is_object() || !(*j)["ads"].is_boolean() || !(*j)["analytics"].is_boolean() ||
      !(*j)["publisher"].is_string()) {
    engine::Log::warning(kLog, "GDPRConsent: " + file().string() +
                                   " is not a consent record; the player is asked again");
    return std::nullopt;
  }
  // The file holds one publisher; a record for another one counts as unanswered, and the next
  // store() replaces it.
  if ((*j)["publisher"].get<std::string>() != publisherId) return std::nullopt;
  return Answers{(*j)["ads"].get<bool>(), (*j)["analytics"].get<bool>()};
}

bool DesktopConsentPlugin::store(const std::string& publisherId, Answers answers) const {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  nlohmann::json j = {
      {"publisher", publisherId}, {"ads", answers.ads}, {"analytics", answers.analytics}};
  if (writeDurably(file(), j.dump(2) + "\n")) return true;
  engine::Log::warning(kLog, "GDPRConsent: could not keep the answers in " + file().string());
  return false;
}

void DesktopConsentPlugin::answer(const std::string& gameObjectName, Answers answers) const {
  // The name and answers are copied into the task, which may run after this call has returned.
  engine::MainThread::post([gameObjectName, answers] {
    deliver(gameObjectName, kAdsCallback, answers.ads);
    deliver(gameObjectName, kAnalyticsCallback, answers.analytics);
  });
}

void DesktopConsentPlugin::GetUserConsent(const std::string& activity,
                                          const std::string& publisherId,
                                          const std::string& gameObjectName) {
  if (activity.empty()) {
    engine::Log::error(kLog, "GDPRConsent: GetUserConsent without an activity");
    return;
  }
  // Kept answers come before the headless settings, so a stored file decides even there.
  if (auto kept = stored(publisherId)) {
    answer(gameObjectName, *kept);
    return;
  }
  if (engine::Application::isHeadless() && !Settings::getBool("consent.ask_headless", false)) {
    answer(gameObjectName, {Settings::getBool("consent.headless.ads", false),
                            Settings::getBool("consent.headless.analytics", false)});
    return;
  }
  std::string language = Settings::getString("consent.language", "");
  if (language.empty()) language = engine::Application::systemLanguage();
  ++dialogsShown_;
  ConsentDialog::show(ConsentTexts::forLanguage(language),
                      [this, publisherId, gameObjectName](bool ads, bool analytics) {
                        Answers given{ads, analytics};
                        // A failed store still lets the answer through; the player is then asked
                        // again at a later request.
                        store(publisherId, given);
                        answer(gameObjectName, given);
                      });
}

}  // namespace platform
