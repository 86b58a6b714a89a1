/*
 * Checks that a screenshot is written as a picture of the logical screen's size with the scene in
 * it, and that a failed write is answered with false and a log line. The written file is read back
 * twice, by SDL_image and by the engine's own loader.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/graphics.hpp"
#include "engine/render/null_render_device.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

class ScreenshotTest : public PresentationTest {};

TEST_F(ScreenshotTest, WritesAPngOfTheLogicalScreenWithTheFrame) {
  camera();
  GameObject& o = createObject("red");
  o.addComponent<SpriteRenderer>()->setSprite(solidSprite({1, 0, 0, 1}));
  // Even with a device that keeps no pixels the screenshot is drawn offscreen.
  Graphics::setDevice(std::make_unique<NullRenderDevice>(kWidth, kHeight));
  frames(2);
  // The process id keeps test runs at the same time from writing to one file.
  auto file = std::filesystem::temp_directory_path() /
              ("splash-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(Graphics::saveScreenshot(file));
  // Reading with SDL_image shows that the file is valid for others, not just for the engine's
  // loader.
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, kWidth);
  EXPECT_EQ(s->h, kHeight);
  SDL_FreeSurface(s);
  auto back = Bitmap::load(file);
  ASSERT_TRUE(back);
  EXPECT_TRUE(near(at(*back, kWidth / 2, kHeight / 2), {1, 0, 0, 1}));
  // The sprite covers about 10 pixels around the centre, so the corner shows the camera's black
  // background.
  EXPECT_TRUE(near(at(*back, 2, 2), {0, 0, 0, 1}));
  std::filesystem::remove(file);
}

TEST_F(ScreenshotTest, UnwritablePathIsReportedNotThrown) {
  camera();
  testing_support::LogCapture log;
  // On Linux, ordinary files and folders cannot be made under /proc, so the write fails whatever
  // rights the test has.
  EXPECT_FALSE(Graphics::saveScreenshot("/proc/no-such-dir/shot.png"));
  EXPECT_TRUE(log.contains("shot.png"));
}

}  // namespace
}  // namespace presentation_test
