/*
 * Crashes a forked child on purpose and checks what the reporter leaves behind. The child installs
 * the reporter and runs the fault; the parent waits for it, reads the report from the shared
 * folder and lets the reporter announce it. Each case needs an empty folder, since exactly one
 * report is expected.
 */
#include "platform/analytics/crash_reporter.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::CrashReporter;

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An exception that leaves a noexcept function goes straight to std::terminate, past the test
// framework's own handlers.
void runUncaught(void (*fault)()) noexcept {
  fault();
}

// Runs `fault` in a child that installed the reporter; answers the child's wait status.
int crashChild(const std::filesystem::path& dir, void (*fault)()) {
  // The fork confines the crash to the child, so the test process lives on to inspect the folder.
  pid_t child = fork();
  if (child == 0) {
    CrashReporter::install(dir);
    runUncaught(fault);
    // Reached only if the fault returns. It leaves at once, without the test framework's exit
    // work, and the parent then sees a normal exit instead of a signal.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(CrashReporter, AFatalSignalAndAnUncaughtExceptionLeaveAReportThatTheNextStartAnnounces) {
  auto dir = testing_support::freshTestFolder("crash");
  struct Case {
    const char* name;
    void (*fault)();
    int signal;
    const char* headline;
  };
  // The uncaught exception is expected to end in SIGABRT, because std::terminate leads to abort.
  const Case cases[] = {
      {"signal", [] { std::raise(SIGFPE); }, SIGFPE, "Fatal signal 8"},
      {"exception", [] { throw std::runtime_error("the fuse went out twice"); }, SIGABRT,
       "Uncaught exception: the fuse went out twice"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int status = crashChild(dir, c.fault);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
    EXPECT_EQ(WTERMSIG(status), c.signal) << c.name << ": the fault still ends the process";
    auto reports = CrashReporter::pendingReports(dir);
    ASSERT_EQ(reports.size(), 1u) << c.name;
    std::string text = slurp(reports[0]);
    // Searching backwards from position 0 can match only at the start, so the headline must open
    // the report.
    EXPECT_EQ(text.rfind(c.headline, 0), 0u) << text;
    EXPECT_NE(text.find("Backtrace:"), std::string::npos);

    testing_support::LogCapture log;
    EXPECT_EQ(CrashReporter::announcePendingReports(dir), 1);
    EXPECT_TRUE(log.contains("a crash report from an earlier run"));
    // The second call finds nothing new, so a report is not announced again at every start.
    EXPECT_EQ(CrashReporter::announcePendingReports(dir), 0) << "announced once";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
