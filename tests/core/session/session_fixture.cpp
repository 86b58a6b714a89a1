/*
 * Drives the engine for the session tests: input is queued at world points converted to screen
 * points, and each event is followed by one fixed frame that processes it. Sounds are read back
 * from a null audio device installed for the test.
 */
#include "tests/core/session/session_fixture.hpp"

#include <memory>

#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "frontend/dialog.hpp"
#include "frontend/dialog_controller.hpp"

namespace {

engine::Vec2 toScreen(engine::Vec2 world) {
  engine::Camera* camera = engine::Camera::main();
  // This check does not stop the test, so the return below still needs a fallback without a
  // camera.
  EXPECT_NE(camera, nullptr);
  return camera ? camera->worldToScreenPoint(engine::Vec3(world)).xy() : world;
}

void step() {
  engine::Runtime::step(1.0f / 60.0f);
}

}  // namespace

void SessionTest::SetUp() {
  EngineTest::SetUp();
  engine::Resources::addOverlayRoot(testing_support::testData("core_session"));
  auto device = std::make_unique<engine::NullAudioDevice>();
  // The pointer is taken before the move, since ownership then passes to Audio.
  audio = device.get();
  engine::Audio::setDevice(std::move(device));
  engine::Input::reset();
}

void SessionTest::TearDown() {
  EngineTest::TearDown();
  engine::Input::reset();
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
}

void SessionTest::load(const std::string& scene) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(scene)) << scene;
}

void SessionTest::press(engine::Vec2 world) {
  engine::Input::pushPointerDown(toScreen(world));
  step();
}

void SessionTest::moveTo(engine::Vec2 world) {
  engine::Input::pushPointerMove(toScreen(world));
  step();
}

void SessionTest::release(engine::Vec2 world) {
  engine::Input::pushPointerUp(toScreen(world));
  step();
}

void SessionTest::tap(engine::Vec2 world) {
  press(world);
  release(world);
}

void SessionTest::runUntil(float gameTime) {
  // The guard ends the loop when game time stands still, as it does at a time scale of 0.
  for (int guard = 0; engine::Time::time() < gameTime && guard < 100000; ++guard)
    step();
}

engine::GameObject& SessionTest::object(const std::string& path) {
  auto slash = path.find('/');
  engine::GameObject* root = engine::SceneManager::activeScene().findRoot(path.substr(0, slash));
  EXPECT_NE(root, nullptr) << path;
  // "Man/link/lead" gives the root "Man" and the child path "link/lead"; a path without a slash
  // names the root itself.
  if (slash == std::string::npos || !root) return *root;
  engine::GameObject* found = root->findChild(path.substr(slash + 1));
  EXPECT_NE(found, nullptr) << path;
  return *found;
}

int SessionTest::currentDialog() {
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs || !dialogs->current) return -1;
  return static_cast<int>(dialogs->current->dialogType);
}

std::string SessionTest::lastSound() const {
  return audio->lastClip() ? audio->lastClip()->name : std::string();
}
