#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the player or a script asked of the executable.
struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  bool campaign = false;  // play on from the stored record, level after level
  bool dev = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  std::string scene = {};                   // empty: the logo scene
  std::optional<float> seconds = {};        // game seconds to run before quitting
  std::vector<std::string> resources = {};  // overlay roots, searched first
  std::string dataDir = {};
  std::string script = {};
  std::string screenshot = {};
  std::vector<std::pair<std::string, std::string>> settings = {};  // --set KEY=VALUE, in order
};

// Answers nullopt and fills error for an unknown option or a missing/invalid value.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

const char* commandLineUsage();
