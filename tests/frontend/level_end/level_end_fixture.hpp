#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "frontend/dialog.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/support/engine_fixture.hpp"

class DialogWin;

// The shipped dialog templates over a small catalogue of its own:
//   section 0 "fall": 4 levels (scenes 1..4), open from the start
//   section 1 "seesaw": 2 levels (scenes 5, 6), open at 6 stars
// Scene loads are recorded instead of built; sounds go to a null device; English texts.
class LevelEndTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the kind through the controller, as the level does, and answers the dialog.
  template <class T>
  T* show(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT) {
    controller->ShowDialog(type, option, "");
    return dynamic_cast<T*>(controller->current.get());
  }
  // Opens the win dialog as the level does, with the stars of the run.
  static DialogWin* showWin(std::int32_t stars);
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Plays the level at (section, level) as the level grid does.
  static void playing(std::int32_t section, std::int32_t level);
  // Clicks the button on the object at `path` under the dialog's root.
  static void click(Dialog& dialog, const std::string& path);
  static std::string text(Dialog& dialog, const std::string& path);
  // Scenes asked for through the covered scene change, oldest first.
  static const std::vector<std::string>& requestedScenes();
  // Runs frames until the requested scene was built (at most three seconds).
  std::string loadedScene();

  DialogController* controller = nullptr;

 private:
  std::filesystem::path root_ = {};
  std::vector<std::string> built_ = {};
};
