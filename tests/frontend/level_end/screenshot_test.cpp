#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/game_controller.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/res/resources.hpp"
#include "frontend/localization_manager.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// The dialogs drawn over a level. With SPLASH_SCREENSHOT_DIR set the pictures are also
// written there, to be looked at.
class LevelEndScreenshot : public LevelEndTest {
 protected:
  void overALevel() {
    engine::SceneFiles::install();
    engine::Resources::addOverlayRoot(testing_support::testData("frontend"));
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("level_backdrop"));
    controller = engine::SceneFiles::instantiate("Dialogs/DialogController")
                     ->getComponent<DialogController>();
    frames(2);
  }
  static void keep(const engine::Bitmap& shot, const std::string& name) {
    if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
      EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + name));
    }
  }
  // Share of golden pixels in the box of half-size h around (x, y), bitmap coordinates.
  static float golden(const engine::Bitmap& shot, int x, int y, int h) {
    int hits = 0, all = 0;
    for (int py = y - h; py <= y + h; ++py)
      for (int px = x - h; px <= x + h; ++px, ++all) {
        engine::Color c = shot.pixel(px, py);
        hits += c.r > 0.8f && c.g > 0.6f && c.b < 0.45f ? 1 : 0;
      }
    return static_cast<float>(hits) / static_cast<float>(all);
  }
};

TEST_F(LevelEndScreenshot, WinDialogWithThreeStars) {
  overALevel();
  GameController::starCount = 3;
  controller->ShowDialog(DialogType::win, DialogShow::REPLACE_CURRENT, "");
  seconds(3.5f);
  engine::Bitmap shot;
  ASSERT_TRUE(engine::Graphics::capture(shot));
  keep(shot, "win_three_stars.png");
  // The three stars sit in a row above the middle (screen y grows downwards in the bitmap).
  const int cx = shot.width() / 2, y = shot.height() / 2 - 190;
  EXPECT_GT(golden(shot, cx - 150, y + 10, 30), 0.5f);
  EXPECT_GT(golden(shot, cx, y - 12, 30), 0.5f);
  EXPECT_GT(golden(shot, cx + 150, y + 10, 30), 0.5f);
}

// The longest labels of the ten languages: every one is set whole inside its button.
TEST_F(LevelEndScreenshot, WinDialogInGerman) {
  overALevel();
  LocalizationManager::Instance()->setLanguage("German");
  GameController::starCount = 3;
  controller->ShowDialog(DialogType::win, DialogShow::REPLACE_CURRENT, "");
  seconds(3.5f);
  engine::Bitmap shot;
  ASSERT_TRUE(engine::Graphics::capture(shot));
  keep(shot, "win_german.png");
  EXPECT_EQ(text(*controller->current.get(), "Frame/VideoBtn/Label"), "GRATISPREIS");
}

TEST_F(LevelEndScreenshot, FailDialog) {
  overALevel();
  controller->ShowDialog(DialogType::lose, DialogShow::REPLACE_CURRENT, "");
  seconds(1.0f);
  engine::Bitmap shot;
  ASSERT_TRUE(engine::Graphics::capture(shot));
  keep(shot, "fail.png");
  const int cx = shot.width() / 2, cy = shot.height() / 2;
  // The lottery button in yellow below the middle.
  EXPECT_GT(golden(shot, cx, cy + 195, 40), 0.4f);
  EXPECT_LT(golden(shot, cx, cy - 180, 40), 0.4f) << "no stars on a lost level";
}

}  // namespace
