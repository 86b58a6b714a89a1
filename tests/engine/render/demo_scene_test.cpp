#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/object/scene_manager.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

class PresentationDemo : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    Graphics::close();
    Screen::reset();
  }
};

// The demo scene at the game's real resolution: world sprites, a line, particles and texts
// in four scripts, drawn headless and written as a picture.
TEST_F(PresentationDemo, ScreenshotOfTheDemoScene) {
  Screen::reset();
  Resources::addOverlayRoot(testing_support::testData("presentation"));
  testing_support::LogCapture log;
  ASSERT_TRUE(SceneManager::loadSceneNow("PresentationDemo")) << log.joined();
  frames(60);
  EXPECT_FALSE(log.contains("not found")) << log.joined();

  Bitmap b;
  ASSERT_TRUE(Graphics::capture(b));
  ASSERT_EQ(b.width(), 720);
  ASSERT_EQ(b.height(), 1280);
  // The time bar is 65 % full: green on its left, the dark backing on its right.
  Color left = at(b, 360 - 200, 1280 - 290);
  Color right = at(b, 360 + 200, 1280 - 290);
  EXPECT_GT(left.g, 0.7f) << describe(left);
  EXPECT_LT(right.g, 0.7f) << describe(right);
  // Each line of text put white or yellow pixels in its band.
  auto lit = [&](int yTop, int yBottom) {
    int n = 0;
    for (int y = yTop; y < yBottom; ++y)
      for (int x = 0; x < 720; x += 2) {
        Color c = b.pixel(x, y);
        if (c.r > 0.95f && c.g > 0.9f) ++n;
      }
    return n;
  };
  EXPECT_GT(lit(40, 130), 200) << "English and Russian title";
  EXPECT_GT(lit(150, 200), 100) << "Japanese line";
  EXPECT_GT(lit(205, 255), 100) << "Chinese line";
  auto rain = findObjectOfType<ParticleSystem>();
  ASSERT_NE(rain, nullptr);
  EXPECT_GT(rain->particleCount(), 10);

  const char* keep = std::getenv("SPLASH_DEMO_SHOT");
  auto file = keep ? std::filesystem::path(keep)
                   : std::filesystem::temp_directory_path() /
                         ("splash-demo-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(Graphics::saveScreenshot(file));
  EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
  if (!keep) std::filesystem::remove(file);
}

}  // namespace
}  // namespace presentation_test
