/*
 * Checks the command line at two levels: the parser called directly with argument lists, and the
 * built executable started through a shell. The direct tests look at the parsed fields and the
 * error text. The process tests compare exit codes and search captured output, using helpers that
 * differ in which streams they keep and whether a time limit applies. Tests of one process share a
 * data path, and files for captured output are named after it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/command_line.hpp"
#include "tests/support/command.hpp"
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
  // Dereferencing is valid only because the option was given above.
  EXPECT_FLOAT_EQ(*cl->seconds, 2.5f);
  EXPECT_EQ(cl->resources, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cl->dataDir, "d");
  EXPECT_FALSE(cl->version);
  EXPECT_TRUE(parseCommandLine({"--version"}, error)->version);
}

TEST(CommandLine, ReadsSettingsInOrder) {
  std::string error;
  auto cl = parseCommandLine({"--set", "ads.house.viewer=none", "--set", "a.b=1=2"}, error);
  ASSERT_TRUE(cl) << error;
  using Setting = std::pair<std::string, std::string>;
  // Only the first equals sign separates key from value: "a.b=1=2" becomes key "a.b" with value
  // "1=2".
  EXPECT_EQ(cl->settings, (std::vector<Setting>{{"ads.house.viewer", "none"}, {"a.b", "1=2"}}));
  EXPECT_FALSE(parseCommandLine({"--set", "novalue"}, error));
  EXPECT_NE(error.find("KEY=VALUE"), std::string::npos);
}

TEST(CommandLine, RefusesBadInput) {
  // Four kinds of refusal: an unknown option, an option without its value, a value that is no
  // number, and a negative duration.
  for (auto args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--scene"}, {"--seconds", "soon"}, {"--seconds", "-1"}}) {
    // Declared inside the loop so that a message left by one case can't satisfy the check of the
    // next.
    std::string error;
    EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// Answers the exit code alone, with both output streams discarded, or -1 when the shell did not
// exit normally.
int runGame(const std::string& arguments) {
  std::string command = testing_support::splashdownBinary() + " " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game (at most a minute) and answers its exit status and everything it printed.
std::pair<int, std::string> runGameCapturing(const std::string& environment,
                                             const std::string& arguments,
                                             const std::string& errFile) {
  // The environment text goes before the timeout command, so it may be empty or an env call that
  // changes variables for the whole run. When the minute is up, timeout ends the game and exits
  // with 124, which a caller can tell from the game's own codes.
  std::string command = environment + " timeout 60 " + testing_support::splashdownBinary() + " " +
                        arguments + " >" + errFile + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(errFile);
  std::stringstream err;
  err << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the path is made up here; a test that needs the folder to exist creates it itself.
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

// Settings given on the command line reach the game; a secret one never shows in its output.
TEST_F(Executable, SettingsFromTheCommandLineAndSecretsKeptOutOfTheLog) {
  std::string out = dataDir + "_out.txt";
  // The command is built by hand because this test needs the output as well as the exit code, and
  // runGame throws the output away.
  std::string command = testing_support::splashdownBinary() + " --verbose --headless --resources " +
                        testing_support::testData("app") +
                        " --scene headless_smoke --seconds 1 --data-dir " + dataDir +
                        " --set ads.sdk_key=not-for-logs-7391 --set ads.house.viewer=none >" + out +
                        " 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The whole output is searched for the value itself, so a leak in any line fails the test, not
  // just one in the settings line.
  EXPECT_EQ(text.find("not-for-logs-7391"), std::string::npos) << text;
  EXPECT_NE(text.find("ads.sdk_key = (hidden)"), std::string::npos) << text;
  EXPECT_NE(text.find("ads.house.viewer = none"), std::string::npos) << text;
  EXPECT_EQ(runGame("--set no-equals-sign"), 1);
}

TEST_F(Executable, HelpAndBadOptions) {
  EXPECT_EQ(runGame("--help"), 0);
  EXPECT_EQ(runGame("--version"), 0);
  EXPECT_EQ(runGame("--no-such-option"), 1);
}

// The order of the redirections matters: stderr is first pointed at the captured stdout, then
// stdout alone goes to /dev/null. Swapped, both would be discarded and the result would be empty.
std::string stderrOf(const std::string& arguments) {
  return testing_support::runCommand(testing_support::splashdownBinary() + " " + arguments +
                                     " 2>&1 >/dev/null")
      .output;
}

TEST_F(Executable, TheLogShowsInfoLinesOnlyWhenVerbose) {
  // Home logs its purchase service at start (an info line).
  std::string run = "--headless --scene Home --seconds 1 --data-dir " + dataDir;
  std::string quiet = stderrOf(run);
  EXPECT_EQ(quiet.find("[info]"), std::string::npos) << quiet;
  std::string verbose = stderrOf("--verbose " + run);
  EXPECT_NE(verbose.find("[info]"), std::string::npos) << verbose;
}

TEST_F(Executable, WithoutADisplayItSaysHowToRunHeadlessAndExits) {
  // With these variables unset the child sees neither an X11 nor a Wayland display, even when the
  // test itself runs on a desktop. The capture file lies beside the data folder, not in it, since
  // the shell can't create a file in a folder that doesn't exist yet.
  auto [status, err] = runGameCapturing("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                        "--data-dir " + dataDir, dataDir + ".err");
  EXPECT_EQ(status, 3) << err;
  EXPECT_NE(err.find("no window could be opened"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless --autoplay"), std::string::npos) << err;
}

TEST_F(Executable, AScriptThatIsNoRegularFileOrTooLargeIsRefused) {
  // The folder must exist here, both to hold the large script and to serve as the case of a
  // directory given as a script.
  std::filesystem::create_directories(dataDir);
  std::string large = dataDir + "/large.script";
  {
    // The inner block closes the stream, so everything is flushed before the game reads the file.
    // Each line has 28 bytes, and 70000 of them make 1,960,000, well above the limit of 1024 KB
    // (1,048,576 bytes).
    std::ofstream out(large);
    for (int i = 0; i < 70000; ++i)
      out << "0.5 wait  # padding padding\n";
  }
  struct Case {
    std::string script, says;
  };
  for (const Case& c : {Case{"/dev/zero", "not a regular file"},
                        Case{dataDir, "not a regular file"}, Case{large, "larger than 1024 KB"}}) {
    auto [status, err] = runGameCapturing(
        "",
        "--headless --resources " + testing_support::testData("app") +
            " --scene headless_smoke --script " + c.script + " --data-dir " + dataDir,
        dataDir + ".err");
    EXPECT_NE(status, 0) << c.script;
    // /dev/zero never reaches an end, so a game that tried to read it whole would run until
    // timeout stopped it with 124.
    EXPECT_NE(status, 124) << c.script << ": still reading when stopped";
    EXPECT_NE(err.find(c.says), std::string::npos) << c.script << ": " << err;
  }
}

}  // namespace
