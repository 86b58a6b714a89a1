#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  auto cl = parseCommandLine({"--headless", "--scene", "fall_1", "--seconds", "2.5", "--resources",
                              "a", "--resources", "b", "--data-dir", "d", "--dev"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_FALSE(cl->verbose);
  EXPECT_TRUE(parseCommandLine({"--verbose"}, error)->verbose);
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->dev);
  EXPECT_EQ(cl->scene, "fall_1");
  EXPECT_FLOAT_EQ(*cl->seconds, 2.5f);
  EXPECT_EQ(cl->resources, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cl->dataDir, "d");
  EXPECT_FALSE(cl->version);
  EXPECT_TRUE(parseCommandLine({"--version"}, error)->version);
}

TEST(CommandLine, RefusesBadInput) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--scene"}, {"--seconds", "soon"}, {"--seconds", "-1"}}) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

int runGame(const std::string& arguments) {
  std::string command = testing_support::splashdownBinary() + " " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = ::testing::TempDir() + "splash_exe_" + std::to_string(::getpid());
  }
  std::string dataDir;
};

TEST_F(Executable, HeadlessRunOfASceneExitsZero) {
  EXPECT_EQ(runGame("--headless --resources " + testing_support::testData("app") +
                    " --scene headless_smoke --seconds 5 --data-dir " + dataDir),
            0);
}

TEST_F(Executable, MissingSceneExitsTwo) {
  EXPECT_EQ(runGame("--headless --scene no_such_scene --seconds 1 --data-dir " + dataDir), 2);
}

TEST_F(Executable, HelpAndBadOptions) {
  EXPECT_EQ(runGame("--help"), 0);
  EXPECT_EQ(runGame("--version"), 0);
  EXPECT_EQ(runGame("--no-such-option"), 1);
}

std::string stderrOf(const std::string& arguments) {
  std::string command = testing_support::splashdownBinary() + " " + arguments + " 2>&1 >/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
      out += buffer;
    ::pclose(pipe);
  }
  return out;
}

TEST_F(Executable, TheLogShowsInfoLinesOnlyWhenVerbose) {
  // Home logs its purchase service at start (an info line).
  std::string run = "--headless --scene Home --seconds 1 --data-dir " + dataDir;
  std::string quiet = stderrOf(run);
  EXPECT_EQ(quiet.find("[info]"), std::string::npos) << quiet;
  std::string verbose = stderrOf("--verbose " + run);
  EXPECT_NE(verbose.find("[info]"), std::string::npos) << verbose;
}

}  // namespace
