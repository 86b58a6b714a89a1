/*
 * Checks where the application keeps its data, which addresses it agrees to open and how it hands
 * them to an external opener. The settings under test are static and the environment belongs to
 * the whole process, so the fixture saves the variables first and resets the rest afterwards.
 * Addresses are opened either headless, where the log and the return value are the evidence, or
 * through a small script that reports back what it received.
 */
#include "engine/system/application.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("splash-app-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    saveEnv("XDG_DATA_HOME", xdg_);
    saveEnv("HOME", home_);
  }
  void TearDown() override {
    restoreEnv("XDG_DATA_HOME", xdg_);
    restoreEnv("HOME", home_);
    // An empty path drops the override, and the directory is worked out from the environment
    // again.
    Application::setPersistentDataPath({});
    Application::setHeadless(false);
    Application::setURLOpener("");
    fs::remove_all(dir_);
  }

  // Leaves the slot empty when the variable is not set, so that restoreEnv can tell unset from set
  // to an empty string and brings back the right one.
  static void saveEnv(const char* name, std::optional<std::string>& slot) {
    if (const char* value = std::getenv(name)) slot = value;
  }
  static void restoreEnv(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      setenv(name, slot->c_str(), 1);
    else
      unsetenv(name);
  }

  fs::path dir_;
  std::optional<std::string> xdg_;
  std::optional<std::string> home_;
};

TEST_F(ApplicationTest, HasAnIdentifier) {
  EXPECT_EQ(Application::identifier(), "com.splashdown.game");
  Application::setIdentifier("com.example.other");
  EXPECT_EQ(Application::identifier(), "com.example.other");
  // TearDown does not reset the identifier, so the test puts it back itself for those that run
  // after it.
  Application::setIdentifier("com.splashdown.game");
}

TEST_F(ApplicationTest, DataDirectoryLivesUnderXdgDataHomeAndIsCreated) {
  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  // Asking for the path is what creates the directory; nothing else in this test does so.
  EXPECT_EQ(Application::persistentDataPath(), dir_ / "xdg" / "splashdown");
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "splashdown"));
}

TEST_F(ApplicationTest, DataDirectoryFallsBackToHomeWhenXdgDataHomeIsUnsetOrRelative) {
  setenv("HOME", (dir_ / "home").c_str(), 1);
  // The cast gives the three entries one type; a bare nullptr beside string literals would keep
  // the list's type from being deduced. The XDG rules have relative paths ignored, and an empty
  // value counts as unset.
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/dir", ""}) {
    if (xdg)
      setenv("XDG_DATA_HOME", xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Application::persistentDataPath(), dir_ / "home" / ".local" / "share" / "splashdown")
        << (xdg ? xdg : "unset");
  }
}

TEST_F(ApplicationTest, DataDirectoryFromTheCommandLineWins) {
  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  Application::setPersistentDataPath(dir_ / "given");
  EXPECT_EQ(Application::persistentDataPath(), dir_ / "given");
  EXPECT_TRUE(fs::is_directory(dir_ / "given"));
  Application::setPersistentDataPath({});
  EXPECT_EQ(Application::persistentDataPath(), dir_ / "xdg" / "splashdown");
}

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesAreOpened) {
  // Headless keeps the accepted addresses from starting a real browser.
  Application::setHeadless(true);
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is compared without regard to case, and a scheme with nothing after it is refused.
  // "-e sh" stands for text that a program could take for an option.
  const Case cases[] = {
      {"https://example.com/page?a=1&b=2", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.splashdown.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"-e sh", false},
      {"https:", false},
      {"", false},
  };
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    EXPECT_EQ(Application::openURL(c.url), c.accepted) << c.url;
    EXPECT_TRUE(log.contains(c.accepted ? "openURL: " : "openURL: refused")) << log.joined();
  }
}

TEST_F(ApplicationTest, HeadlessRunsOnlyLogTheAddress) {
  Application::setHeadless(true);
  // No file exists at this path, so an attempt to run it would log "could not start", which is
  // checked below.
  Application::setURLOpener((dir_ / "must-not-run").string());
  testing_support::LogCapture log;
  EXPECT_TRUE(Application::openURL("https://example.com/x"));
  EXPECT_TRUE(log.contains("openURL: https://example.com/x")) << log.joined();
  EXPECT_FALSE(log.contains("could not start")) << log.joined();
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.com/x");
}

// The opener is a script that reports its arguments through a FIFO, so the test reads them as
// soon as the script writes and never has to guess how long it takes.
TEST_F(ApplicationTest, DesktopPassesTheAddressAsOneArgumentWithoutAShell) {
  fs::path fifo = dir_ / "arguments";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::path marker = dir_ / "pwned";
  fs::path opener = dir_ / "opener";
  {
    // The inner scope closes the script before it is run: Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream script(opener);
    // Prints the number of arguments before the first one, so an address split at its space would
    // show as a count other than 1.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << fifo.string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  Application::setURLOpener(opener.string());

  // Quoting, spaces and command substitution that a shell would act on.
  std::string url = "https://example.com/a b?q='x';$(touch " + marker.string() + ")`id`&r=|1";
  // The reading end is opened first and without blocking. A plain open would wait for a writer,
  // and the script that writes is not started until later.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(Application::openURL(url));

  std::string received;
  char buffer[512];
  // Before the script has opened the FIFO, a read returns 0 just as it does at the end. Only a 0
  // that follows some data means that the writer has finished.
  bool writerSeen = false;
  for (;;) {
    pollfd p{reader, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;  // a safety net only; the script answers at once
    ssize_t n = read(reader, buffer, sizeof buffer);
    if (n > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
      writerSeen = true;
    } else if (n == 0 && writerSeen) {
      break;
    }
  }
  close(reader);
  EXPECT_EQ(received, "1\n" + url + "\n");
  // The marker would appear if the command substitution inside the address had been carried out.
  EXPECT_FALSE(fs::exists(marker)) << "the address was run through a shell";
}

TEST_F(ApplicationTest, AMissingOpenerIsReported) {
  Application::setURLOpener((dir_ / "no-such-opener").string());
  testing_support::LogCapture log;
  // The address itself is acceptable, so false comes from the failed start, and the caller learns
  // of it as well as the log.
  EXPECT_FALSE(Application::openURL("https://example.com"));
  EXPECT_TRUE(log.contains("could not start")) << log.joined();
}

}  // namespace
