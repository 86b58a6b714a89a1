/*
 * Runs the built game as a child process on a list of scripted taps and judges it from outside, by
 * exit status, printed text and the screenshot it leaves. The route is read back from the log
 * lines that announce each covered change and compared as one ordered list, so a missing, extra or
 * swapped scene fails.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> coveredChanges(const std::string& output) {
  std::vector<std::string> scenes;
  const std::string marker = "covered change to ";
  // The name runs to the end of its line. On a last line with no newline, find gives npos and
  // substr cuts the huge count at the end of the text.
  for (std::size_t at = output.find(marker); at != std::string::npos;
       at = output.find(marker, at + 1)) {
    const std::size_t from = at + marker.size();
    scenes.push_back(output.substr(from, output.find('\n', from) - from));
  }
  return scenes;
}

}  // namespace

// The whole game, headless, walked with scripted taps: logo, loading, home (closing the sale
// offer), the section map, the level grid, the first level, its pause dialog, back to the grid.
TEST(HeadlessWalk, FromTheLogoToALevelAndBackToTheGrid) {
  // The process id keeps runs that overlap out of each other's directory.
  const fs::path scratch = fs::temp_directory_path() / ("splash-walk-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::string shot = (scratch / "grid.png").string();
  // A shot sent to this directory outlives the cleanup of the scratch directory at the end.
  if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR"))
    shot = (fs::path(dir) / "walk_back_to_grid.png").string();

  const auto [status, output] = testing_support::runCommand(
      "LC_ALL=en_US.UTF-8 '" + testing_support::splashdownBinary() +
      "' --verbose --headless --script '" + testing_support::testData("scene_flow/walk.txt") +
      "' --data-dir '" + (scratch / "data").string() + "' --screenshot '" + shot + "' 2>&1");
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("no active object"), std::string::npos) << "every tap found its button\n"
                                                                << output;
  EXPECT_EQ(coveredChanges(output),
            (std::vector<std::string>{"Home", "Section", "Level", "fall_1", "Level"}))
      << output;
  EXPECT_TRUE(fs::exists(shot));
  fs::remove_all(scratch);
}
