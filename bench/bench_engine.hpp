#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_device.hpp"
#include "engine/render/screen.hpp"

// One shipped (or fixture) level the measures play.
struct BenchLevel {
  std::string scene;        // "<section name>_<number>"
  std::string sectionName;  // empty for a fixture level outside the catalogue
  int sectionIndex = 0;
  int levelIndex = 0;
  bool shipped = true;   // from the catalogue, not a fixture
  bool present = false;  // its scene file exists
};

// A clean, headless game as the executable runs it: built-in resources plus the overlay roots
// of SPLASH_BENCH_OVERLAY (colon-separated), null audio, the null renderer drawing every frame,
// a fresh player store on disk in a temporary data directory, the log quiet.
void resetBenchEngine();
// The temporary data directory of this run.
const std::filesystem::path& benchDataDir();

// The levels of the catalogue ("LevelConfig/sectionConfig") in play order, then the fixture
// levels named in SPLASH_BENCH_EXTRA_LEVELS (comma-separated). Missing scenes are listed with
// present false, so the report can say so.
std::vector<BenchLevel> discoverLevels();

// Seconds on a steady clock.
double nowSeconds();
double median(std::vector<double> values);

// Takes every triangle and throws it away, but says it keeps pixels, so the engine builds the
// whole frame for it as it does for a window.
class DiscardingDevice final : public engine::RenderDevice {
 public:
  int width() const override { return engine::Screen::width(); }
  int height() const override { return engine::Screen::height(); }
  void beginFrame(engine::Color) override { calls_ = 0; }
  void drawTriangles(const engine::Bitmap*, const engine::Vertex*, int, const int*, int) override {
    ++calls_;
  }
  void setClip(std::optional<engine::Rect>) override {}
  void endFrame() override {}
  bool readPixels(engine::Bitmap&) override { return false; }
};
