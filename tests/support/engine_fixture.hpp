#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/system/log.hpp"

namespace testing_support {

// Collects every log line while alive, so tests can assert what was reported.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  std::string joined() const;

 private:
  std::vector<std::string> lines_;
};

// A clean engine for every test: no scenes, timers, routines or tweens; time at 0; the
// built-in resource root only; the player store in memory.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Steps frames of 1/60 s.
  void frames(int count);
};

// Path of a file under tests/data.
std::string testData(const std::string& relative);
// An empty folder for the running test, named after `prefix`, the process and the test.
std::filesystem::path freshTestFolder(const std::string& prefix);
// The game's executable, as built next to the tests.
std::string splashdownBinary();

}  // namespace testing_support
