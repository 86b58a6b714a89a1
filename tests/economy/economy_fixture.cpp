/*
 * Sets up and takes down the surroundings the economy tests share: a private folder on disk, a
 * fixed language and a frozen clock. SetUp points the engine at the new data folder, and the write
 * helpers then place cached or overlay files where the loaders look for them. These settings are
 * global to the process, so TearDown puts language, time offset and clock back before the next
 * test.
 */
#include "tests/economy/economy_fixture.hpp"

#include <unistd.h>

#include <fstream>

#include "economy/path_helper.hpp"
#include "economy/remote_config.hpp"
#include "economy/sale_config.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/system/clock.hpp"
#include "frontend/localization_manager.hpp"

namespace economy_testing {

namespace fs = std::filesystem;

void EconomyTest::SetUp() {
  EngineTest::SetUp();
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id and the test's full name keep test processes running side by side out of each
  // other's folders.
  std::string name = "splash-economy-" + std::to_string(getpid()) + "-" + info->test_suite_name() +
                     "-" + info->name();
  for (auto& c : name)
    if (c == '/') c = '_';  // parameterised names hold "/"
  fs::path root = fs::temp_directory_path() / name;
  // A run that ended early may have left a folder of the same name, and its cached files would be
  // read as this test's configuration.
  fs::remove_all(root);
  dataDir_ = root / "data-dir";
  overlayDir_ = root / "overlay";
  fs::create_directories(dataDir_);
  engine::Application::setPersistentDataPath(dataDir_);
  engine::Application::setSystemLanguageOverride(std::string("English"));
  engine::WallClock::setUtcOffsetOverride(0);
  // Day 20000 is the starting point the tests count from when they move the clock.
  setDay(20000);
}

void EconomyTest::TearDown() {
  engine::Application::setSystemLanguageOverride(std::nullopt);
  engine::WallClock::setUtcOffsetOverride(std::nullopt);
  engine::WallClock::useRealClock();
  // The data and overlay folders share this parent, so one removal takes both.
  fs::remove_all(dataDir_.parent_path());
  EngineTest::TearDown();
}

void EconomyTest::writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Truncating means a second write replaces the text and does not add to it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

void EconomyTest::writeRemoteConfig(const std::string& text) {
  writeFile(dataDir_ / "data" / "remote.data", text);
}

void EconomyTest::writeSaleRemoteConfig(const std::string& text) {
  writeFile(dataDir_ / "data" / "sale_remote.data", text);
}

void EconomyTest::overlaySaleResource(const std::string& text) {
  writeFile(overlayDir_ / "SaleConfig" / "saleConfig.txt", text);
  engine::Resources::addOverlayRoot(overlayDir_);
}

void EconomyTest::speak(const std::string& language) {
  LocalizationManager::Instance()->setLanguage(language);
}

void EconomyTest::setDay(int day) {
  using namespace std::chrono;
  // Noon is twelve hours from either end of the day. With the offset fixed at zero, day 20000 is
  // exactly 20000 days after the clock's epoch.
  engine::WallClock::setNow(system_clock::time_point(days(day) + hours(12)));
}

}  // namespace economy_testing
