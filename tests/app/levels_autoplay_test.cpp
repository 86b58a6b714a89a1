#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/shipped_catalogue.hpp"
#include "tests/support/command.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// Every shipped level, played headless by its recorded hint, is won with three stars in one run
// of the game itself. Each step is tapped where the hint hand stands on the screen, not on the
// object, so a hand that points elsewhere loses the level.
TEST(LevelsAutoplay, EveryShippedLevelIsWonByItsHint) {
  std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                               ("splash_levels_autoplay_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);

  std::string command = testing_support::splashdownBinary() + " --headless --autoplay --data-dir " +
                        data.string() + " 2>/dev/null";
  auto run = testing_support::runCommand(command);
  std::vector<std::string> lines = testing_support::lines(run.output);
  std::filesystem::remove_all(data);

  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    // One line per level; a lost one says why.
    EXPECT_NE(lines[i].find(" won stars=3 "), std::string::npos) << lines[i];
  }
  // Every level of the catalogue, one line each, then the sum.
  EXPECT_EQ(lines.size(), testing_support::shippedLevelCount() + 1);
  EXPECT_EQ(lines.back(),
            std::to_string(testing_support::shippedLevelCount()) + " passed, 0 failed");
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
