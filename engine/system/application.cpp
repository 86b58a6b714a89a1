/*
 * Keeps process-wide settings in one struct behind a mutex and builds the desktop services on
 * them: the data directory, the opening of addresses and the system language. Getters hand out
 * copies made under the lock, so no caller holds a reference into the shared state. A data path or
 * language set by the program wins; otherwise the environment is read again at each call.
 */
#include "engine/system/application.hpp"

#include <fcntl.h>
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
  // The last directory created without error. A failure leaves it unchanged, so the next call
  // tries again.
  std::filesystem::path createdPath;
  std::string lastURL;
  bool headless = false;
  bool developerMode = false;
  // Empty means the environment decides.
  std::optional<std::string> languageOverride;
  std::string urlOpener = "xdg-open";
};

// Built on first use, so it is ready even for code that runs during static initialization.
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

// Runs `program argument` without a shell and answers whether the program started. The middle
// process exits at once, so the opener is adopted by init and nobody has to reap it later. A
// close-on-exec pipe tells a successful exec (the pipe closes) from a failed one (errno arrives).
bool launchDetached(const std::string& program, const std::string& argument) {
  // Built before the fork, so the child needs no memory allocation, which could deadlock if
  // another thread held the allocator's lock.
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
      // _exit skips the exit handlers and buffered output inherited from the parent, which would
      // otherwise run or appear twice.
      _exit(127);
    }
    // If the second fork fails the pipe closes empty, just as after a good exec; only this exit
    // code tells the two apart.
    _exit(grandchild < 0 ? 1 : 0);
  }
  // While the parent held its own write end, the read below would never see the pipe close.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // On any other error status stays 0, which reads as a clean exit, and the pipe alone decides.
    if (errno != EINTR) break;
  }
  int execError = 0;
  ssize_t got = 0;
  do {
    // Blocks until the exec succeeds (0 bytes) or the error number arrives (more than 0).
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  bool middleOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return middleOk && got == 0;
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
      Log::error(
          kLog, "Application: cannot create data directory " + path.string() + ": " + ec.message());
    } else {
      s.createdPath = path;
    }
  }
  // The path is returned even when the directory could not be created.
  return path;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  // Nothing is created here; that waits for the next persistentDataPath().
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
  // Recorded before the launch, so it is set in headless runs and when the opener fails to start.
  s.lastURL = address;
  bool headless = s.headless;
  std::string opener = s.urlOpener;
  // Released before logging and launching, since the launch waits for another process.
  lock.unlock();
  Log::info(kLog, "openURL: " + address);
  if (headless) return true;
  if (!launchDetached(opener, address)) {
    Log::error(kLog, "openURL: could not start " + opener);
    return false;
  }
  return true;
}

void Application::setURLOpener(std::string program) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  s.urlOpener = program.empty() ? "xdg-open" : std::move(program);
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

bool Application::isDeveloperMode() {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  return s.developerMode;
}

void Application::setDeveloperMode(bool on) {
  ApplicationState& s = state();
  std::lock_guard lock(s.mutex);
  s.developerMode = on;
}

std::string Application::platformName() {
  return "Linux";
}

std::string Application::systemLanguage() {
  {
    ApplicationState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.languageOverride) return *s.languageOverride;
  }
  // The first variable that is set and not empty wins: with LC_ALL="" and LANG="pt_BR.UTF-8", and
  // LC_MESSAGES unset, LANG decides.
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
