/*
 * Runs one scene change at a time through the phases Closing, Loading and back to Idle. loadScene
 * starts the cover, the closing clip's event or a timer leads to runLoad, and the load ends in
 * finish by way of the scene-loaded event, a failed answer or a second timer. Late or repeated
 * signals are harmless because each handler first checks phase_. guard_ holds the timer of the
 * current phase, and live points to the manager that Instance hands out.
 */
#include "frontend/scene_anim_cover_manager.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

SPLASH_COMPONENT(SceneAnimCoverManager)
    .field("coverAnim", &SceneAnimCoverManager::coverAnim)
    .field("coverTimeout", &SceneAnimCoverManager::coverTimeout)
    .field("loadTimeout", &SceneAnimCoverManager::loadTimeout);
SPLASH_METHOD(SceneAnimCoverManager, onFadeOutEnd);
SPLASH_METHOD(SceneAnimCoverManager, fadeIn);

namespace {

constexpr const char* kLog = "scene";

engine::Ref<SceneAnimCoverManager> live = {};

}  // namespace

SceneAnimCoverManager* SceneAnimCoverManager::Instance() {
  if (SceneAnimCoverManager* existing = live.get()) return existing;
  engine::GameObject& object = engine::createObject("SceneAnimCoverManager");
  engine::SceneManager::dontDestroyOnLoad(object);
  auto* made = object.addComponent<SceneAnimCoverManager>();
  made->selfMade_ = true;
  live = made;
  return made;
}

void SceneAnimCoverManager::awake() {
  if (!coverAnim) coverAnim = getComponent<engine::Animator>();
  // The newest manager serves; one made only because none was there yet steps aside.
  if (SceneAnimCoverManager* previous = live.get(); previous && previous != this) {
    // A predecessor that was not made by Instance is left in place; it merely stops being the one
    // handed out.
    if (previous->selfMade_) engine::destroy(previous->gameObject().root());
  }
  live = this;
  engine::SceneManager::sceneLoaded().add(this, &SceneAnimCoverManager::onSceneLoaded);
}

void SceneAnimCoverManager::onDestroy() {
  engine::SceneManager::sceneLoaded().remove(this, &SceneAnimCoverManager::onSceneLoaded);
  guard_.cancel();
  // An older manager may be destroyed after a newer one took over, and must not clear the newer
  // one's entry.
  if (live.get() == this) live.reset();
}

void SceneAnimCoverManager::loadScene(const std::string& name) {
  requested.push_back(name);
  if (isAnimating) {
    engine::Log::info(kLog, "a scene change is under way; " + name + " is not loaded");
    return;
  }
  isAnimating = true;
  sceneName = name;
  // Has to be set before onFadeOutEnd or the trigger, since runLoad ignores calls outside Closing.
  phase_ = Phase::Closing;
  if (!coverAnim || !coverAnim->controller) {
    onFadeOutEnd();
    return;
  }
  setTrigger("start");
  guard_ = after(
      coverTimeout,
      [this] {
        if (phase_ != Phase::Closing) return;
        engine::Log::warning(kLog, "the cover did not report closed; loading " + sceneName);
        onFadeOutEnd();
      },
      engine::TimeKind::Real);
}

void SceneAnimCoverManager::onFadeOutEnd() {
  runLoad(true);
}

void SceneAnimCoverManager::fadeIn() {
  runLoad(false);
}

void SceneAnimCoverManager::runLoad(bool notify) {
  // A late animation event after the fallback already loaded must not load twice.
  if (phase_ != Phase::Closing) return;
  phase_ = Phase::Loading;
  guard_.cancel();
  if (notify) actionBeforeLoadScene();
  // A dialog may have stopped game time; the next scene starts with it running.
  engine::Time::timeScale(1);
  const std::string name = sceneName;
  // The answer may come after the manager is gone, so the callback holds a Ref and checks it; the
  // copied name lets onLoadAnswered tell an answer for another scene apart.
  engine::Ref<SceneAnimCoverManager> self = this;
  engine::SceneManager::loadSceneAsync(name, [self, name](bool ok) {
    if (SceneAnimCoverManager* m = self.get()) m->onLoadAnswered(name, ok);
  });
  guard_ = after(
      loadTimeout,
      [this] {
        if (phase_ != Phase::Loading) return;
        engine::Log::warning(kLog, "no word of " + sceneName + " having loaded; the cover opens");
        finish();
      },
      engine::TimeKind::Real);
}

void SceneAnimCoverManager::onSceneLoaded(engine::Scene& scene) {
  if (phase_ != Phase::Loading || scene.name() != sceneName) return;
  engine::Log::info(kLog, "covered change to " + sceneName);
  finish();
}

void SceneAnimCoverManager::onLoadAnswered(const std::string& name, bool ok) {
  // A successful answer is ignored here: onSceneLoaded finishes that case.
  if (ok || phase_ != Phase::Loading || name != sceneName) return;
  engine::Log::error(kLog, "scene " + name + " could not be loaded; staying on the current one");
  finish();
}

// Common end of a change, successful or not: it stops the timer, accepts requests again and opens
// the cover.
void SceneAnimCoverManager::finish() {
  guard_.cancel();
  phase_ = Phase::Idle;
  isAnimating = false;
  setTrigger("end");
}

void SceneAnimCoverManager::setTrigger(const char* trigger) {
  if (coverAnim && coverAnim->controller) coverAnim->setTrigger(trigger);
}
