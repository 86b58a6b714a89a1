#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// Writes a report of an uncaught exception or a fatal signal ("crash-<pid>-<time>.txt" in the
// data directory) before the process goes; the next start logs that one exists and marks it
// seen (".reported"), so each report is announced once.
class CrashReporter {
 public:
  CrashReporter() = delete;

  // Installs the terminate handler and the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and
  // SIGABRT; the signal then takes its default course.
  static void install(const std::filesystem::path& dataDir);
  static bool installed();

  // Reports earlier runs left, not yet announced.
  static std::vector<std::filesystem::path> pendingReports(const std::filesystem::path& dataDir);
  // Logs each pending report once; answers how many there were.
  static int announcePendingReports(const std::filesystem::path& dataDir);
};

}  // namespace platform
