#include "bench/level_play.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "bench/bare_world.hpp"
#include "core/game_controller.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/screen.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/time/time.hpp"
#include "frontend/dialog.hpp"
#include "frontend/dialog_controller.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The engine steps Box2D with these (engine/physics/physics_world.cpp).
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Without a hint: the first tap this long after the load, then one clickable per interval.
constexpr float kFirstTap = 0.5f;
constexpr float kTapInterval = 0.75f;
// Frames run after the result dialog shows (not timed), so its store writes are counted.
constexpr int kAfterResultFrames = 60;

struct PlannedTap {
  float time = 0;
  engine::GameObject* target = nullptr;
};

// The clickable index the hint recorder uses: a walk of "sprites" that skips "Man" and
// "Water" with their subtrees.
void collectClickables(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  if (o.name() == "Man" || o.name() == "Water") return;
  if (o.tag() == "clickable") out.push_back(&o);
  for (auto& c : o.children())
    collectClickables(*c, out);
}

std::vector<engine::GameObject*> clickableIndex() {
  std::vector<engine::GameObject*> out;
  engine::Scene& scene = engine::SceneManager::activeScene();
  if (engine::GameObject* sprites = scene.findRoot("sprites")) {
    for (auto& c : sprites->children())
      collectClickables(*c, out);
    return out;
  }
  // Fixture levels without the "sprites" root: every root in order.
  for (auto& root : scene.roots())
    collectClickables(*root, out);
  return out;
}

std::optional<std::vector<PlannedTap>> hintTaps(const BenchLevel& level,
                                                const std::vector<engine::GameObject*>& index) {
  if (level.sectionName.empty()) return std::nullopt;
  auto text = engine::Resources::loadText("Hints/Release/" + level.sectionName + "/" + level.scene);
  if (!text) return std::nullopt;
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("hints") || !doc["hints"].is_array()) return std::nullopt;
  std::vector<PlannedTap> taps;
  for (auto& step : doc["hints"]) {
    int i = step.value("index", -1);
    if (i < 0 || i >= static_cast<int>(index.size())) continue;  // balloons: not followed here
    taps.push_back({step.value("time", 0.0f), index[static_cast<std::size_t>(i)]});
  }
  return taps;
}

bool resultShown() {
  DialogController* dialogs = DialogController::instance.get();
  return dialogs && dialogs->current;
}

std::optional<engine::Vec2> screenOf(engine::GameObject* target) {
  if (!target || !target->activeInHierarchy()) return std::nullopt;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  return camera->worldToScreenPoint(target->transform().position()).xy();
}

}  // namespace

PlayResult playLevel(const BenchLevel& level, const PlayOptions& options) {
  PlayResult result;
  resetBenchEngine();
  if (!level.sectionName.empty()) {
    LevelManager::sectionIndex(level.sectionIndex);
    LevelManager::levelIndex(level.levelIndex);
  }
  std::uint64_t writesBefore = engine::KeyValueStore::main().writeCount();
  if (!engine::SceneManager::loadSceneNow(level.scene)) return result;
  result.loaded = true;

  // The first frame starts the behaviours; taps are planned on what they built.
  engine::Runtime::step(kFrame);
  auto index = clickableIndex();
  auto planned = hintTaps(level, index);
  result.byHint = planned.has_value();
  if (!planned) {
    planned.emplace();
    for (std::size_t i = 0; i < index.size(); ++i)
      planned->push_back({kFirstTap + kTapInterval * static_cast<float>(i), index[i]});
  }

  std::size_t next = 0;
  std::optional<engine::Vec2> releaseAt;
  float endAt = options.longestGameSeconds;
  b2World& world = engine::PhysicsWorld::instance().world();
  DiscardingDevice discard;
  // Each fixed step's world is copied right before Box2D steps it, after the objects' moves
  // (a body carried by a behaviour or a tween) were applied: the copy then holds exactly the
  // world the engine steps. Bodies that jumped since the last step (as that step left them)
  // make the same jumps in the copy's step. The copying is timed and left out of the frame,
  // but it still cools the frame's caches, so the measures time frames in a run without it.
  std::vector<std::unique_ptr<BareWorld>> copies;
  std::optional<SteppedWorld> lastStep;
  double copying = 0;
  if (options.measureBare)
    engine::PhysicsWorld::instance().observeSteps(
        [&](const b2World& stepped, engine::PhysicsWorld::StepMoment moment) {
          double c0 = nowSeconds();
          if (moment == engine::PhysicsWorld::StepMoment::after) {
            lastStep.emplace(stepped);
          } else {
            copies.push_back(std::make_unique<BareWorld>(stepped, lastStep ? &*lastStep : nullptr));
            result.contacts += stepped.GetContactCount();
            result.bareContacts += copies.back()->contactCount();
            result.jumps += copies.back()->jumps();
          }
          copying += nowSeconds() - c0;
        });
  while (engine::Time::time() < endAt && !resultShown()) {
    if (releaseAt) {
      engine::Input::pushPointerUp(*releaseAt);
      releaseAt.reset();
    } else if (next < planned->size() && engine::Time::time() >= (*planned)[next].time) {
      if (auto at = screenOf((*planned)[next].target)) {
        engine::Input::pushPointerDown(*at);
        releaseAt = at;
        ++result.taps;
      }
      ++next;
    }

    copies.clear();
    copying = 0;
    result.bodies = std::max(result.bodies, world.GetBodyCount());
    result.joints = std::max(result.joints, world.GetJointCount());

    float fixedBefore = engine::Time::fixedTime();
    double t0 = nowSeconds();
    engine::Runtime::step(kFrame);
    double t1 = nowSeconds();
    result.frameSeconds.push_back(t1 - t0 - copying);
    int steps = static_cast<int>(
        std::lround((engine::Time::fixedTime() - fixedBefore) / engine::Time::kFixedDeltaTime));
    result.steps += steps;
    result.frameSteps.push_back(steps);

    if (options.measureBare) {
      for (auto& copy : copies)
        result.skippedJoints = std::max(result.skippedJoints, copy->skippedJoints());
      double b0 = nowSeconds();
      for (auto& copy : copies)
        copy->step(engine::Time::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
      result.bareSeconds.push_back(nowSeconds() - b0);
    }

    if (options.measureDraw) {
      double d0 = nowSeconds();
      engine::Graphics::drawFrame(discard);
      result.drawSeconds.push_back(nowSeconds() - d0);
    }

    auto* controller = engine::findObjectOfType<GameController>();
    if (controller && controller->attemptEnded() && endAt == options.longestGameSeconds)
      endAt = engine::Time::time() + GameController::kResultDelay + 0.5f;
  }
  engine::PhysicsWorld::instance().observeSteps(nullptr);
  // The result dialog stores what the level earned once it is up; those writes count too.
  for (int frame = 0; frame < kAfterResultFrames; ++frame)
    engine::Runtime::step(kFrame);
  auto* man = engine::findObjectOfType<Man>();
  result.won = man && man->hasWon();
  result.gameSeconds = engine::Time::time();
  result.storeWrites = engine::KeyValueStore::main().writeCount() - writesBefore;
  return result;
}
