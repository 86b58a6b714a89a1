/*
 * Resets the engine's global state around each test, steps it in fixed frames and records log
 * lines through the log sink. The path helpers let an environment variable override the
 * compiled-in location.
 */
#include "tests/support/engine_fixture.hpp"

#include <unistd.h>

#include <cstdlib>

#include "engine/io/scene_files.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/store/key_value_store.hpp"

namespace testing_support {

LogCapture::LogCapture() {
  // The sink holds a pointer to this object, so the destructor has to reset it before lines_ goes
  // away.
  engine::Log::setSink(
      [this](engine::LogLevel level, std::string_view category, std::string_view message) {
        lines_.push_back(std::string(engine::logLevelName(level)) + " [" + std::string(category) +
                         "] " + std::string(message));
      });
}

LogCapture::~LogCapture() {
  engine::Log::resetSink();
}

// Searches the stored form "level [category] message", so a fragment can match the level or
// category too.
bool LogCapture::contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

std::string LogCapture::joined() const {
  std::string out;
  for (auto& l : lines_)
    out += l + "\n";
  return out;
}

void EngineTest::SetUp() {
  engine::Runtime::reset();
  engine::Resources::reset();
  engine::SceneFiles::clearCache();
  engine::SceneFiles::install();
  engine::KeyValueStore::main().close();
}

void EngineTest::TearDown() {
  engine::Runtime::reset();
  engine::Resources::reset();
  engine::SceneFiles::clearCache();
}

void EngineTest::frames(int count) {
  for (int i = 0; i < count; ++i)
    engine::Runtime::step(1.0f / 60.0f);
}

std::string testData(const std::string& relative) {
  const char* root = std::getenv("SPLASH_TEST_DATA");
  return std::string(root ? root : SPLASH_TEST_DATA) + "/" + relative;
}

std::filesystem::path freshTestFolder(const std::string& prefix) {
  // Call this only while a test runs, since current_test_info() is null otherwise. The process id
  // keeps test processes running side by side apart. A second call with the same prefix in one
  // test empties and returns the same folder.
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string splashdownBinary() {
  const char* bin = std::getenv("SPLASHDOWN_BIN");
  return bin ? bin : SPLASHDOWN_BIN;
}

}  // namespace testing_support
