#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct CommandRun {
  int exitCode = -1;   // -1 when it did not exit by itself (killed by a signal)
  std::string output;  // its standard output; redirect the error stream in the command to see it
};

// Runs a shell command to its end.
CommandRun runCommand(const std::string& command);

// The text's lines, without their line ends; a last line without one counts too.
std::vector<std::string> lines(const std::string& text);

}  // namespace testing_support
