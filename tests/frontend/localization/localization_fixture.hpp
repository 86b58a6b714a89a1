#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/engine_fixture.hpp"

// A clean engine with no localization yet, no stored language and no language override; the
// locale variables are put back after the test.
class LocalizationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a resource root holding only these files (path under the root -> content), in place
  // of the game's own resources, so a test decides exactly which tables exist.
  void useOnlyResources(const std::map<std::string, std::string>& files);
  // Copies a file of the game's resources into that root.
  void copyResource(const std::string& from, const std::string& to);
  // LC_ALL for the rest of the test.
  void setLocale(const std::string& locale);

  std::filesystem::path root_ = {};

 private:
  std::map<std::string, std::optional<std::string>> savedEnv_ = {};
};
