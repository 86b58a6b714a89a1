/*
 * Runs the game binary headless as a child process and checks what autoplay prints and how it
 * exits. A fixture gives each test its own scratch folder and the resource option for a small
 * catalogue, and a helper turns one run into an exit status and its output lines. The last test
 * chains two runs: the first records a play into the data folder, and the second takes that folder
 * as a further resource root and replays it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

struct GameRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output
};

GameRun runGame(const std::string& arguments) {
  // Stderr is dropped so that log text can't add to the lines the tests count and index.
  auto run = testing_support::runCommand(testing_support::splashdownBinary() + " " + arguments +
                                         " 2>/dev/null");
  return {run.exitCode, testing_support::lines(run.output)};
}

class Autoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folder.
    scratch = std::filesystem::path(::testing::TempDir()) /
              ("splash_autoplay_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }

  // The tiny catalogue: tiny_1 and tiny_2 have hints, tiny_3 has none.
  std::string levels = "--resources " + testing_support::testData("hints");
  std::filesystem::path scratch;
};

TEST_F(Autoplay, PlaysEveryLevelOfTheCatalogueAndFailsForALevelItCannotWin) {
  GameRun run = runGame("--headless --autoplay " + levels + " --data-dir " + scratch.string());
  // One line for each of the three levels, then the summary; the ASSERT stops the test before the
  // indexing below could run past the end.
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0].rfind("tiny_1 won stars=3 time=", 0), 0u) << run.lines[0];
  EXPECT_EQ(run.lines[1].rfind("tiny_2 won stars=3 time=", 0), 0u) << run.lines[1];
  EXPECT_EQ(run.lines[2], "tiny_3 lost no hint to play");
  EXPECT_EQ(run.lines[3], "2 passed, 1 failed");
  EXPECT_NE(run.status, 0);
  // The replays keep the player's record out of it.
  EXPECT_FALSE(std::filesystem::exists(scratch / "player.db"));
}

TEST_F(Autoplay, OneSceneThatWinsExitsZero) {
  GameRun run = runGame("--headless --autoplay --scene tiny_2 " + levels);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0].rfind("tiny_2 won stars=3 time=", 0), 0u) << run.lines[0];
  EXPECT_EQ(run.lines[1], "1 passed, 0 failed");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Autoplay, ARecordingMadeInDeveloperModeWinsItsLevel) {
  std::filesystem::path script = scratch / "taps.txt";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(script) << "0.3 tap -2 -1\n0.8 tap 2 -1\n1.2 tap 0.6 2.0\n";
  std::filesystem::path data = scratch / "data";
  GameRun record = runGame("--headless --dev --scene tiny_3 " + levels + " --script " +
                           script.string() + " --data-dir " + data.string());
  EXPECT_EQ(record.status, 0);
  std::filesystem::path file = data / "Hints" / "Release" / "tiny" / "tiny_3.json";
  ASSERT_TRUE(std::filesystem::exists(file));

  // The catalogue alone has no hint for tiny_3, so a win here has to come from the file just
  // recorded under the second resource root.
  GameRun replay =
      runGame("--headless --autoplay --scene tiny_3 " + levels + " --resources " + data.string());
  ASSERT_EQ(replay.lines.size(), 2u);
  EXPECT_EQ(replay.lines[0].rfind("tiny_3 won stars=3 time=", 0), 0u) << replay.lines[0];
  EXPECT_EQ(replay.lines[1], "1 passed, 0 failed");
  EXPECT_EQ(replay.status, 0);
}

}  // namespace
