/*
 * Prepares the engine for the menu scene tests and gives them short ways to enter scenes, step
 * frames, press buttons and read results. SetUp lays the test catalogue over the resources,
 * silences the audio and fixes the language before a test loads anything. The helpers keep no
 * state of their own: they query the live scene, the cover manager and the dialog controller at
 * each call. Pointers they return belong to the loaded scene, so they should be fetched again
 * after a scene change.
 */
#include "tests/frontend/scene_flow/scene_flow_fixture.hpp"

#include <memory>

#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/system/application.hpp"
#include "engine/ui/button.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/home_controller.hpp"
#include "frontend/level_item.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "frontend/section_controller.hpp"
#include "frontend/section_item.hpp"

namespace {

// The game's own state starts over with the engine's reset.
void resetEnvironment() {
  engine::Application::setSystemLanguageOverride(std::nullopt);
}

}  // namespace

// The base set-up comes first, since the rest configures the engine it prepares. The override is
// cleared and then set to English, so the expected texts do not depend on the machine's language.
void SceneFlowTest::SetUp() {
  EngineTest::SetUp();
  engine::Resources::addOverlayRoot(testing_support::testData("scene_flow"));
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  engine::Input::reset();
  resetEnvironment();
  engine::Application::setSystemLanguageOverride("English");
}

// Undoes the set-up in reverse: the state added here goes before the base takes the engine down.
void SceneFlowTest::TearDown() {
  resetEnvironment();
  engine::Input::reset();
  EngineTest::TearDown();
}

bool SceneFlowTest::enter(const std::string& scene, int framesAfter) {
  if (!engine::SceneManager::loadSceneNow(scene)) return false;
  frames(framesAfter);
  return true;
}

// The condition is tested before each step, so a scene already settled costs no frame. At 60
// frames a second the default of 240 allows 4 seconds.
bool SceneFlowTest::runUntilIn(const std::string& scene, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (activeScene() == scene && !SceneAnimCoverManager::Instance()->animating()) return true;
    frames(1);
  }
  return false;
}

std::string SceneFlowTest::activeScene() {
  return engine::SceneManager::activeScene().name();
}

std::vector<SectionItem*> SceneFlowTest::tiles() {
  return engine::findObjectsOfType<SectionItem>(true);
}

std::vector<LevelItem*> SceneFlowTest::cells() {
  return engine::findObjectsOfType<LevelItem>(true);
}

// An object without a Button is passed over silently, so a test has to check the effect of its
// click.
void SceneFlowTest::click(engine::GameObject& object) {
  if (auto* button = object.getComponent<engine::Button>()) button->click();
}

// Press and release each get a step of their own, so that one frame sees the key go down and the
// next sees it come up.
void SceneFlowTest::pressBack() {
  engine::Input::pushKey(engine::KeyCode::Escape, true);
  engine::Runtime::step(1.0f / 60.0f);
  engine::Input::pushKey(engine::KeyCode::Escape, false);
  engine::Runtime::step(1.0f / 60.0f);
}

void SceneFlowTest::pass(std::int32_t section, std::int32_t levels, std::int32_t stars) {
  for (std::int32_t level = 0; level < levels; ++level)
    PrefManager::setStar(section, level, stars);
  // Levels count from 0, so after 4 wins the index 4 names the first level not passed; in a
  // section of 4 it means that all are done.
  PrefManager::setUnlockLevel(section, levels);
}

// A reference to the manager's own list, so later requests show up in it.
std::vector<std::string>& SceneFlowTest::requested() {
  return SceneAnimCoverManager::Instance()->requested;
}

// Gives -1 both when there is no controller and when no dialog is open; the plain int leaves room
// for that value.
int SceneFlowTest::currentDialog() {
  DialogController* controller = DialogController::instance.get();
  if (!controller || !controller->current) return -1;
  return static_cast<int>(controller->current->dialogType);
}
