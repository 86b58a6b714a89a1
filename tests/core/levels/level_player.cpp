/*
 * Drives the engine one fixed frame at a time and turns a list of taps into pointer presses and
 * releases on the active scene. play loads a scene, numbers its clickable objects, then alternates
 * between sending the next due tap, stepping the engine and reading the figure and the controller
 * for a result. Taps come from the caller or from hintTaps, whose steps name objects by position
 * in the list that clickableIndex builds. The scene and the pointer input are global to the
 * engine, so two plays cannot overlap.
 */
#include "tests/core/levels/level_player.hpp"

#include <nlohmann/json.hpp>

#include <functional>

#include "core/fail_detector.hpp"
#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/man.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"

namespace level_play {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void step() {
  engine::Runtime::step(kFrame);
}

// Splits at the first slash and leaves the rest to findChild: "sprites/Rope/Segment 3" looks up
// the root "sprites", then "Rope/Segment 3" below it. A path without a slash names a root.
engine::GameObject* findPath(const std::string& path) {
  auto slash = path.find('/');
  engine::GameObject* root = engine::SceneManager::activeScene().findRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->findChild(path.substr(slash + 1));
}

// The order of this walk is the numbering that hint steps rely on, so a change here makes them
// point at other objects. Skipping "Man" or "Water" drops everything below it too, while an
// untagged object is still searched.
void walk(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  for (auto& child : o.children()) {
    if (child->name() == "Man" || child->name() == "Water") continue;
    if (child->tag() == "clickable") out.push_back(child.get());
    walk(*child, out);
  }
}

template <class T>
T* findOfType() {
  for (auto& root : engine::SceneManager::activeScene().roots()) {
    std::function<T*(engine::GameObject&)> search = [&](engine::GameObject& o) -> T* {
      if (auto* c = o.getComponent<T>()) return c;
      for (auto& child : o.children())
        if (T* found = search(*child)) return found;
      return nullptr;
    };
    if (T* found = search(*root)) return found;
  }
  return nullptr;
}

// The balloon that the level's hint engine saw come out of generator `generator`, if any yet.
engine::GameObject* generatedBalloon(int generator) {
  HintHelpter* hints = findOfType<HintHelpter>();
  if (!hints || generator >= static_cast<int>(hints->genedBalloonObjs.size())) return nullptr;
  return hints->genedBalloonObjs[static_cast<std::size_t>(generator)].get();
}

}  // namespace

std::vector<engine::GameObject*> clickableIndex() {
  std::vector<engine::GameObject*> out;
  engine::GameObject* sprites = engine::SceneManager::activeScene().findRoot("sprites");
  if (sprites) walk(*sprites, out);
  return out;
}

std::vector<Tap> hintTaps(const std::string& section, const std::string& scene) {
  std::vector<Tap> taps;
  auto text = engine::Resources::loadText("Hints/Release/" + section + "/" + scene);
  if (!text) return taps;
  // With exceptions turned off, bad text gives a discarded value, which fails the is_object test
  // below.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("hints") || !doc["hints"].is_array()) return taps;
  for (auto& step : doc["hints"])
    taps.push_back(
        {step.value("time", 0.0f), {}, step.value("index", -1), step.value("indexBalloonGen", -1)});
  return taps;
}

Outcome play(const std::string& scene, const std::vector<Tap>& taps, const Options& options) {
  Outcome out;
  if (!engine::SceneManager::loadSceneNow(scene)) {
    out.missed = "scene " + scene;
    return out;
  }
  if (!options.detectors)
    for (FailDetector* detector : engine::findObjectsOfType<FailDetector>(true))
      engine::destroy(detector->gameObject());
  // One frame runs before the objects are numbered and the clock starts, so tap times count from
  // the end of that frame.
  step();
  std::vector<engine::GameObject*> index = clickableIndex();
  std::size_t next = 0;
  bool shot = options.screenshotAt.empty();
  double start = engine::Time::time();
  // A reload destroys these objects while the loop runs. A Ref then tests false, which is how the
  // loop notices the reload.
  engine::Ref<Man> man = findOfType<Man>();
  engine::Ref<GameController> controller = findOfType<GameController>();
  if (controller) out.fuseLimit = controller->timeLimitTotal;
  engine::Ref<engine::Text> countdown;
  while (engine::Time::time() - start < options.limit) {
    float now = static_cast<float>(engine::Time::time() - start);
    if (!shot && now >= options.screenshotTime) {
      engine::Graphics::saveScreenshot(options.screenshotAt);
      shot = true;
    }
    // Looks at the next tap alone, so the list must be in time order. Two taps due at the same
    // moment go out in successive passes.
    if (next < taps.size() && now >= taps[next].time) {
      const Tap& tap = taps[next++];
      engine::GameObject* target = nullptr;
      // A clickable position outside the index falls through to the balloon, then to the path.
      // With neither set, position 12 among 9 objects is reported as "clickable 12".
      if (tap.clickable >= 0 && tap.clickable < static_cast<int>(index.size()))
        target = index[tap.clickable];
      else if (tap.balloonGen >= 0)
        target = generatedBalloon(tap.balloonGen);
      else if (!tap.object.empty())
        target = findPath(tap.object);
      // A miss is noted but does not end the run, and a later miss replaces the earlier one.
      if (!target || !target->activeInHierarchy()) {
        out.missed = !tap.object.empty() ? tap.object
                     : tap.balloonGen >= 0
                         ? "balloon of generator " + std::to_string(tap.balloonGen)
                         : "clickable " + std::to_string(tap.clickable);
      } else {
        engine::Camera* camera = engine::Camera::main();
        engine::Vec2 screen = camera->worldToScreenPoint(target->transform().position()).xy();
        engine::Input::pushPointerDown(screen);
        // The press and the release need a frame between them to be seen as separate events, so a
        // tap takes two steps in all.
        step();
        engine::Input::pushPointerUp(screen);
      }
    }
    step();
    if (!controller) {
      // The countdown's end loaded a level in place of this one.
      out.reloadedAt = engine::Time::time() - start;
      out.reloadedScene = engine::SceneManager::activeScene().name();
      break;
    }
    if (controller->failTry && controller->failTry->activeInHierarchy()) {
      // Recorded once, when the countdown first shows. The fuse time is saved now because the
      // controller is gone after a reload and cannot be asked at the end.
      if (out.deadEndAt < 0) {
        out.deadEndAt = engine::Time::time() - start;
        out.timeUsed = controller->timeUsed();
        countdown = controller->failTry->getComponentInChildren<engine::Text>();
      }
      // Stores a text when it differs from the last one, so a "3" that stays up for 60 frames is
      // listed once.
      if (countdown && (out.shown.empty() || out.shown.back() != countdown->text))
        out.shown.push_back(countdown->text);
    }
    if (man && (man->hasWon() || man->hasExploded())) break;
  }
  if (man) {
    out.won = man->hasWon();
    out.exploded = man->hasExploded();
  }
  if (controller) out.timeUsed = controller->timeUsed();
  // starCount belongs to the class, not to this attempt, so it is read after a win and a loss
  // counts as 0.
  out.stars = out.won ? GameController::starCount : 0;
  return out;
}

}  // namespace level_play
