/*
 * Leaves a text report with a backtrace when the process dies of an uncaught exception or a fatal
 * signal, and announces such reports on a later start. install prepares the file path before it
 * sets the handlers, because a crashed process cannot be relied on to allocate memory. The signal
 * and terminate handlers both end in writeReport, which acts once per install, and then let the
 * process die. Announcing renames a report, which takes it off the pending list.
 */
#include "platform/analytics/crash_reporter.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "Crashlytics";
constexpr const char* kPrefix = "crash-";
constexpr const char* kSuffix = ".txt";
constexpr const char* kSeen = ".reported";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Set up before any fault, so the handlers only copy bytes and make system calls.
char reportPath[4096] = {};
volatile std::sig_atomic_t reportWritten = 0;
bool isInstalled = false;

// write may accept only part of the text, so the loop continues from the first unwritten byte. It
// gives up on an error, as a dying process has nobody to tell.
void writeText(int fd, const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0) {
    ssize_t w = ::write(fd, text, n);
    if (w <= 0) return;
    text += w;
    n -= static_cast<std::size_t>(w);
  }
}

void writeReport(const char* headline, const char* detail) {
  // The flag is set before any work, so a second fault, say during the backtrace, cannot truncate
  // the report already begun. An empty path means that install has not prepared one.
  if (reportWritten || reportPath[0] == 0) return;
  reportWritten = 1;
  int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  writeText(fd, headline);
  if (detail) writeText(fd, detail);
  writeText(fd, "\n\nBacktrace:\n");
  // The frames live on the stack, and the symbols go straight to the descriptor instead of into
  // allocated strings.
  void* frames[64];
  int count = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, count, fd);
  ::fsync(fd);
  ::close(fd);
}

void onSignal(int sig) {
  char line[64];
  // snprintf is not on the async-signal-safe list, so the number is written by hand.
  char digits[12];
  // Digits are stored lowest first: signal 10 becomes '0', '1', and the loop below reads them
  // backwards to give "10".
  int n = 0;
  int v = sig;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && n < 11);
  int at = 0;
  for (const char* p = "Fatal signal "; *p; ++p)
    line[at++] = *p;
  while (n > 0)
    line[at++] = digits[--n];
  line[at] = 0;
  writeReport(line, nullptr);
  // With the default action restored, raising the signal again ends the process by that same
  // signal, so its parent sees the true cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void onTerminate() {
  std::string what = "(unknown exception)";
  if (auto ex = std::current_exception()) {
    // Rethrowing is how the exception's type is recovered; one not derived from std::exception
    // keeps the "(unknown exception)" text.
    try {
      std::rethrow_exception(ex);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
  } else {
    what = "(terminate without an exception)";
  }
  writeReport("Uncaught exception: ", what.c_str());
  // abort raises SIGABRT, which install routed to onSignal; the default action is restored so that
  // the process ends directly.
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

// The name must start and end as install builds it: "crash-42-1000.txt" is pending,
// "crash-42-1000.txt.reported" is not. The size test keeps the subtraction from going below zero.
bool isPending(const std::filesystem::path& p) {
  std::string name = p.filename().string();
  return name.rfind(kPrefix, 0) == 0 && name.size() > std::strlen(kSuffix) &&
         name.compare(name.size() - std::strlen(kSuffix), std::strlen(kSuffix), kSuffix) == 0;
}

}  // namespace

void CrashReporter::install(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string path = (dataDir / (std::string(kPrefix) + std::to_string(::getpid()) + "-" +
                                 std::to_string(std::time(nullptr)) + kSuffix))
                         .string();
  // Equality is refused too, as the terminating zero needs a byte: the longest path that fits has
  // 4095 characters. No handler is set in that case.
  if (path.size() >= sizeof reportPath) {
    engine::Log::warning(kLog, "Crashlytics: the data directory's path is too long for reports");
    return;
  }
  std::memcpy(reportPath, path.c_str(), path.size() + 1);
  reportWritten = 0;
  std::set_terminate(onTerminate);
  for (int sig : kSignals) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // The handler is removed as it is entered, so the same fault inside it takes the default
    // action instead of recursing.
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
  isInstalled = true;
}

bool CrashReporter::installed() {
  return isInstalled;
}

std::vector<std::filesystem::path> CrashReporter::pendingReports(
    const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dataDir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // This run's own report path is left out. The comparison is textual, so the directory must be
    // spelled as it was for install.
    if (it->is_regular_file(ec) && isPending(it->path()) && it->path().string() != reportPath)
      found.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the result repeatable, in text order rather than
  // by age.
  std::sort(found.begin(), found.end());
  return found;
}

int CrashReporter::announcePendingReports(const std::filesystem::path& dataDir) {
  auto reports = pendingReports(dataDir);
  for (const auto& report : reports) {
    engine::Log::warning(kLog,
                         "Crashlytics: a crash report from an earlier run: " + report.string());
    std::error_code ec;
    std::filesystem::rename(report, report.string() + kSeen, ec);
  }
  return static_cast<int>(reports.size());
}

}  // namespace platform
