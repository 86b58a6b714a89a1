#include "engine/system/application.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/system/log.hpp"

namespace engine {

namespace {

constexpr std::string_view kLog = "Application";

struct ApplicationState {
  std::mutex mutex;
  std::string identifier = "com.splashdown.game";
  std::filesystem::path dataPath;
  std::filesystem::path createdPath;
  std::string lastURL;
  bool headless = false;
  std::optional<std::string> languageOverride;
};

ApplicationState& state() {
  static ApplicationState s;
  return s;
}

// Called with the state's lock held.
std::filesystem::path defaultDataPath() {
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "splashdown";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "splashdown";
  }
  static bool warned = false;
  if (!warned) Log::warning(kLog, "Application: no HOME, keeping data in ./splashdown-data");
  warned = true;
  return std::filesystem::path("splashdown-data");
}

bool hasOpenableScheme(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme == "http" || scheme == "https" || scheme == "market";
}

// Runs `program argument` without a shell. The middle process exits at once, so the opener is
// adopted by init and nobody has to reap it later.
bool launchDetached(const char* program, const std::string& argument) {
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(program, argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string Application::identifier() {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  return s.identifier;
}

void Application::setIdentifier(std::string identifier) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  s.identifier = std::move(identifier);
}

std::filesystem::path Application::persistentDataPath() {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  std::filesystem::path path = s.dataPath.empty() ? defaultDataPath() : s.dataPath;
  if (path != s.createdPath) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
      Log::error(kLog, "Application: cannot create data directory " + path.string() + ": " +
                           ec.message());
    } else {
      s.createdPath = path;
    }
  }
  return path;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  s.dataPath = std::move(path);
}

bool Application::openURL(std::string_view url) {
  std::string address(url);
  if (!hasOpenableScheme(address)) {
    Log::warning(kLog, "openURL: refused (only http, https and market): " + address);
    return false;
  }
  ApplicationState& s = state();
  std::unique_lock lock(s.mutex);
  s.lastURL = address;
  bool headless = s.headless;
  lock.unlock();
  Log::info(kLog, "openURL: " + address);
  if (headless) return true;
  if (!launchDetached("xdg-open", address)) {
    Log::error(kLog, "openURL: could not start xdg-open");
    return false;
  }
  return true;
}

std::string Application::lastOpenedURL() {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  return s.lastURL;
}

bool Application::isHeadless() {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  return s.headless;
}

void Application::setHeadless(bool headless) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  s.headless = headless;
}

std::string Application::platformName() { return "Linux"; }

std::string Application::systemLanguage() {
  {
    ApplicationState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.languageOverride) return *s.languageOverride;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return languageFromLocale(value);
  }
  return "English";
}

void Application::setSystemLanguageOverride(std::optional<std::string> language) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  s.languageOverride = std::move(language);
}

}  // namespace engine
