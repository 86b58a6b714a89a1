/*
 * Renders a level, opens the pause dialog over it and compares the two captures at fixed pixels.
 * It uses the shipped controller template with a null audio device, so the whole path from
 * template to picture is covered without sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/res/resources.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class DialogScreenshot : public testing_support::EngineTest {};

// A sum of the channels, not an average: with channels from 0 to 1, white gives 3 and the 1.5 used
// below is the middle.
float brightness(engine::Color c) {
  return c.r + c.g + c.b;
}

// A dialog drawn over a level: the shade darkens the level, the frame covers the middle.
// With SPLASH_SCREENSHOT_DIR set the picture is also written there, to be looked at.
TEST_F(DialogScreenshot, PauseDialogOverALevel) {
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  engine::Resources::addOverlayRoot(testing_support::testData("frontend"));
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("level_backdrop"));
  auto* controller =
      engine::SceneFiles::instantiate("Dialogs/DialogController")->getComponent<DialogController>();
  frames(2);
  engine::Bitmap level;
  ASSERT_TRUE(engine::Graphics::capture(level));

  controller->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT, "");
  // Gives the opening animation time to play before the picture is taken.
  frames(30);
  engine::Bitmap shown;
  ASSERT_TRUE(engine::Graphics::capture(shown));
  ASSERT_EQ(shown.width(), level.width());

  const int w = shown.width(), h = shown.height();
  // A point near the corner, outside the frame, compared with the same point in the earlier
  // capture.
  EXPECT_LT(brightness(shown.pixel(20, 20)), brightness(level.pixel(20, 20)) * 0.6f)
      << "the shade darkens the level";
  EXPECT_GT(brightness(shown.pixel(w / 2, h / 2 - 150)), 1.5f) << "the light frame in the middle";

  // getenv returns null when the variable is unset, and nothing is written then.
  if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
    EXPECT_TRUE(shown.savePng(std::string(dir) + "/dialog_over_level.png"));
  }
}

}  // namespace
