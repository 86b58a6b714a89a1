#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/command.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/served_json.hpp"

namespace {

// Runs the game headless and answers what it wrote to the log.
std::string runGame(const std::string& arguments, int& status) {
  auto run =
      testing_support::runCommand(testing_support::splashdownBinary() + " " + arguments + " 2>&1");
  status = run.exitCode;
  return run.output;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The served value reaches the game's tunables at the next start, and stays when the server is
// gone. The answer comes later than the headless run's frames take to play out (as on a busy
// machine): the run waits for it.
TEST(RemoteConfigRun, AServedValueChangesATunableOnTheNextStart) {
  auto data = testing_support::freshTestFolder("remote-run");
  testing_support::ServedJson server;
  server.answer(R"({"hint_free_level": "3", "rate_dialog_delay": "30"})", 200,
                std::chrono::milliseconds(1500));
  // The stand-in dependency check answers at once: its usual 50 ms on a worker thread can
  // outlast a whole headless run on a busy machine, before the fetch has even started.
  const std::string args = "--headless --seconds 20 --verbose --data-dir " + data.string() +
                           " --set remote_config.url=" + server.url() +
                           " --set analytics.firebase.check_latency=0";

  int status = -1;
  std::string first = runGame(args, status);
  ASSERT_EQ(status, 0) << first;
  EXPECT_EQ(server.requests(), 1);
  const auto loaded = first.find("Remote data loaded and ready");
  EXPECT_NE(loaded, std::string::npos) << first;
  // The folder is new, so the first run's tunables come from no cached file, unless they are
  // first asked for after this run's own fetch wrote one (a slow build gets there).
  const auto fromFile = first.find("Tunables from");
  EXPECT_TRUE(fromFile == std::string::npos || fromFile > loaded) << first;
  EXPECT_EQ(readFile(data / "data" / "remote.data"), R"({"hint_free_level":3})");

  server.stop();
  std::string second = runGame(args, status);
  ASSERT_EQ(status, 0) << second;
  EXPECT_NE(second.find("\"hint_free_level\":3,"), std::string::npos) << second;
  EXPECT_NE(second.find("the last values are kept"), std::string::npos) << second;
  EXPECT_EQ(readFile(data / "data" / "remote.data"), R"({"hint_free_level":3})");
  std::filesystem::remove_all(data);
}

}  // namespace
