/*
 * Keeps a localization test apart from the machine and from other tests: the locale variables are
 * saved in SetUp and put back in TearDown, and a test can swap the game's resources for a
 * temporary folder. useOnlyResources has to run before copyResource, which writes below the root
 * chosen there.
 */
#include "tests/frontend/localization/localization_fixture.hpp"

#include <unistd.h>
#include <cstdlib>
#include <fstream>

#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "frontend/localization_manager.hpp"

namespace {

const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

void LocalizationTest::SetUp() {
  EngineTest::SetUp();
  for (const char* name : kLocaleVariables) {
    const char* value = std::getenv(name);
    savedEnv_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  engine::Application::setSystemLanguageOverride(std::nullopt);
}

void LocalizationTest::TearDown() {
  engine::Application::setSystemLanguageOverride(std::nullopt);
  for (const auto& [name, value] : savedEnv_) {
    // A variable that was not set is removed again, because an empty value is not the same as
    // none.
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  EngineTest::TearDown();
  if (!root_.empty()) {
    std::error_code ignored;
    // The error_code overload reports a failed delete without throwing out of the teardown.
    std::filesystem::remove_all(root_, ignored);
  }
}

void LocalizationTest::useOnlyResources(const std::map<std::string, std::string>& files) {
  static int counter = 0;
  // The process id separates test programs running side by side, the counter separates calls
  // within one.
  root_ = std::filesystem::temp_directory_path() /
          ("splash-l10n-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  for (const auto& [path, content] : files) {
    std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  engine::Resources::setBaseRoot(root_);
  engine::Resources::clearCache();
}

void LocalizationTest::copyResource(const std::string& from, const std::string& to) {
  std::filesystem::path target = root_ / to;
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(std::filesystem::path(SPLASH_ASSETS_DIR) / "Resources" / from, target,
                             std::filesystem::copy_options::overwrite_existing);
  engine::Resources::clearCache();
}

void LocalizationTest::setLocale(const std::string& locale) {
  // With the other two gone, LC_ALL alone can decide the language.
  for (const char* name : kLocaleVariables)
    unsetenv(name);
  setenv("LC_ALL", locale.c_str(), 1);
}
