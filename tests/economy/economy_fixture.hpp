#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/engine_fixture.hpp"

namespace economy_testing {

// A clean engine plus what the tunables and the sale keep between uses: a fresh persistent
// data directory, no configuration built yet, a frozen clock on UTC and the player speaking
// English.
class EconomyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` as the cached file at `path`, creating its directory.
  static void writeFile(const std::filesystem::path& path, const std::string& text);
  void writeRemoteConfig(const std::string& text);
  void writeSaleRemoteConfig(const std::string& text);
  // Replaces the built-in sale offers through an overlay resource root.
  void overlaySaleResource(const std::string& text);
  // The language the sale reads as the player's.
  static void speak(const std::string& language);
  // Sets the frozen clock to noon of the given local day number.
  static void setDay(int day);

  std::filesystem::path dataDir_;
  std::filesystem::path overlayDir_;
};

}  // namespace economy_testing
