/*
 * Brings the engine to the same headless starting state before each measure and lists the levels
 * to play. discoverLevels resets the engine first, so its scene lookups already see the overlay
 * roots. The player store lives in a directory created on first use and shared by later resets,
 * which replace the files in it. A steady clock and a median serve the timings.
 */
#include "bench/bench_engine.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "core/level_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_render_device.hpp"
#include "engine/render/screen.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

namespace {

// The null renderer draws at the logical screen size, as an offscreen window would.
constexpr int kScreenWidth = engine::Screen::kDefaultWidth;
constexpr int kScreenHeight = engine::Screen::kDefaultHeight;

// Null, as getenv gives for an unset variable, yields an empty list. Empty items are dropped, so
// "a::b" gives a and b.
std::vector<std::string> split(const char* text, char separator) {
  std::vector<std::string> out;
  if (!text) return out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, separator))
    if (!item.empty()) out.push_back(item);
  return out;
}

// Locates the file without parsing it, so a present scene may still fail to load.
bool sceneExists(const std::string& scene) {
  return engine::Resources::locate("Scenes/" + scene, {".json"}).has_value();
}

}  // namespace

// A data directory of the run's own, so no player record of a real installation is touched.
const std::filesystem::path& benchDataDir() {
  // The static's initialiser runs once, so each call returns the same directory.
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "splash-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, hence the mutable string.
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

void resetBenchEngine() {
  engine::Log::setQuiet(true);
  engine::Runtime::reset();
  engine::Resources::reset();
  for (auto& root : split(std::getenv("SPLASH_BENCH_OVERLAY"), ':'))
    engine::Resources::addOverlayRoot(root);
  // Otherwise a scene kept from an earlier run could be served instead of being read again.
  engine::SceneFiles::clearCache();
  engine::SceneFiles::install();
  // Closed before its files are removed, so no open connection goes on using the deleted ones.
  engine::KeyValueStore::main().close();
  // A fresh durable record each time: writes cost what they cost on a device, and count.
  std::error_code ignored;
  // SQLite's side files go too, because a leftover log could be applied to the new database.
  // Missing files are normal on the first run.
  for (const char* name : {"player.db", "player.db-wal", "player.db-shm", "player.db-journal"})
    std::filesystem::remove(benchDataDir() / name, ignored);
  engine::Application::setPersistentDataPath(benchDataDir());
  engine::KeyValueStore::main().open(benchDataDir() / "player.db");
  engine::Application::setHeadless(true);
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  engine::Graphics::setDevice(
      std::make_unique<engine::NullRenderDevice>(kScreenWidth, kScreenHeight), true);
  engine::Input::reset();
  // Restores normal speed in case the previous level changed it.
  engine::Time::timeScale(1);
}

std::vector<BenchLevel> discoverLevels() {
  // Also applies the overlay roots, which decide what sceneExists finds below.
  resetBenchEngine();
  std::vector<BenchLevel> levels;
  for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
    const auto& section = LevelManager::getSection(s);
    for (std::size_t l = 0; l < section.sceneName.size(); ++l) {
      BenchLevel level;
      level.scene = LevelManager::levelSceneName(section, static_cast<std::int32_t>(l));
      level.sectionName = section.name;
      level.sectionIndex = s;
      level.levelIndex = static_cast<int>(l);
      level.present = sceneExists(level.scene);
      levels.push_back(level);
    }
  }
  for (auto& scene : split(std::getenv("SPLASH_BENCH_EXTRA_LEVELS"), ',')) {
    BenchLevel level;
    // With no section name, playLevel leaves LevelManager's selection alone and hintTaps finds no
    // hint, so the taps fall back to the clickables in turn.
    level.scene = scene;
    level.shipped = false;
    level.present = sceneExists(scene);
    levels.push_back(level);
  }
  return levels;
}

// The clock's zero point is arbitrary, so only differences between two calls mean anything.
double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Takes its own copy because nth_element reorders it. An even count gives the upper middle value,
// not an average: for 1, 2, 3, 4 the index is 2 and the result 3. An empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}
