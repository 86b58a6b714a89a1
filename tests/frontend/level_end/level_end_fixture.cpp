/*
 * Gives each level-end test its own catalogue folder, player data path and dialog controller, and
 * removes the folder afterwards. SetUp clears the machine-related overrides before it sets its
 * own, then installs a scene builder that only notes names. A scene change can thus be followed in
 * two steps: requestedScenes reads what SceneAnimCoverManager was asked for, and loadedScene runs
 * frames until the builder has been called.
 */
#include "tests/frontend/level_end/level_end_fixture.hpp"

#include <unistd.h>

#include <fstream>
#include <memory>

#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "economy/remote_config.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_win.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/scene_anim_cover_manager.hpp"

namespace fs = std::filesystem;

namespace {

// One JSON object per line, one line per section. The numbers in sceneName run on across sections,
// so level index 1 of "fall" is scene 2 and level index 0 of "seesaw" is scene 5. Six levels of
// three stars give the total of 18 that the dialogs show.
constexpr const char* kCatalogue = R"({"unlockStarCount":0,"name":"fall","sceneName":[1,2,3,4]})"
                                   "\n"
                                   R"({"unlockStarCount":6,"name":"seesaw","sceneName":[5,6]})"
                                   "\n";

// The game's own state starts over with the engine's reset; this is the machine around it.
void resetEnvironment() {
  engine::Application::setDeveloperMode(false);
  engine::Application::setSystemLanguageOverride(std::nullopt);
  engine::NetworkReachability::setOverride(std::nullopt);
  engine::Input::reset();
  engine::Application::setPersistentDataPath({});
}

}  // namespace

void LevelEndTest::SetUp() {
  EngineTest::SetUp();
  resetEnvironment();
  // Has to follow resetEnvironment, which clears this override.
  engine::Application::setSystemLanguageOverride("English");
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());

  // The process id and test name keep parallel runs apart. A parameterised test has a slash in its
  // name, which makes a nested folder; create_directories below adds the missing parents.
  root_ =
      fs::temp_directory_path() / ("splash-level-end-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root_);
  fs::create_directories(root_ / "LevelConfig");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the overlay root is added.
  std::ofstream(root_ / "LevelConfig" / "sectionConfig.txt", std::ios::binary) << kCatalogue;
  engine::Resources::addOverlayRoot(root_);
  // No cached remote settings of the machine's own player.
  engine::Application::setPersistentDataPath(root_ / "data");

  // Returning true reports the scene as built although nothing was put in it, so a loaded scene
  // has no DialogController of its own. The lambda holds `this` and is valid only while the
  // fixture lives.
  engine::SceneManager::setBuilder([this](const std::string& name, engine::Scene&) {
    built_.push_back(name);
    return true;
  });
  auto* object = engine::SceneFiles::instantiate("Dialogs/DialogController");
  ASSERT_NE(object, nullptr);
  controller = object->getComponent<DialogController>();
  ASSERT_NE(controller, nullptr);
}

void LevelEndTest::TearDown() {
  EngineTest::TearDown();
  resetEnvironment();
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  std::error_code ignored;
  // With an error code, a folder that cannot be deleted does not throw out of the teardown.
  fs::remove_all(root_, ignored);
}

void LevelEndTest::playing(std::int32_t section, std::int32_t level) {
  LevelManager::sectionIndex(section);
  LevelManager::levelIndex(level);
}

DialogWin* LevelEndTest::showWin(std::int32_t stars) {
  return DialogWin::showResult(stars);
}

void LevelEndTest::click(Dialog& dialog, const std::string& path) {
  engine::GameObject* object = dialog.gameObject().findChild(path);
  // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller goes on.
  ASSERT_NE(object, nullptr) << path;
  auto* button = object->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  button->click();
}

std::string LevelEndTest::text(Dialog& dialog, const std::string& path) {
  engine::GameObject* object = dialog.gameObject().findChild(path);
  // A marker instead of a failure, so the caller's comparison prints the path that was not found.
  if (!object) return "<no " + path + ">";
  auto* t = object->getComponent<engine::Text>();
  return t ? t->text : "<no text on " + path + ">";
}

const std::vector<std::string>& LevelEndTest::requestedScenes() {
  return SceneAnimCoverManager::Instance()->requested;
}

std::string LevelEndTest::loadedScene() {
  // 180 frames are three seconds at 60 a second. The list is not cleared between calls, so once a
  // scene was built a further call returns the newest name without running a frame.
  for (int i = 0; i < 180 && built_.empty(); ++i)
    frames(1);
  return built_.empty() ? "" : built_.back();
}
