#include "bench/level_play.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "bench/bare_world.hpp"
#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/particle_system.hpp"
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
  // A balloon that generator `balloonGen` makes during play, found when the tap is due.
  int balloonGen = -1;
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
    float time = step.value("time", 0.0f);
    if (i >= 0 && i < static_cast<int>(index.size()))
      taps.push_back({time, index[static_cast<std::size_t>(i)]});
    else if (int gen = step.value("indexBalloonGen", -1); gen >= 0)
      taps.push_back({time, nullptr, gen});
  }
  return taps;
}

// The balloon the level's hint engine saw come out of generator `generator`, if any yet.
engine::GameObject* generatedBalloon(int generator) {
  auto* hints = engine::findObjectOfType<HintHelpter>();
  if (!hints || generator >= static_cast<int>(hints->genedBalloonObjs.size())) return nullptr;
  return hints->genedBalloonObjs[static_cast<std::size_t>(generator)].get();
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

namespace {

// The taps of a run: the level's hint, or without one its clickables one after another.
std::vector<PlannedTap> planTaps(const BenchLevel& level, PlayResult& result) {
  auto index = clickableIndex();
  auto planned = hintTaps(level, index);
  result.byHint = planned.has_value();
  if (planned) return *planned;
  std::vector<PlannedTap> taps;
  for (std::size_t i = 0; i < index.size(); ++i)
    taps.push_back({kFirstTap + kTapInterval * static_cast<float>(i), index[i]});
  return taps;
}

// Presses each planned tap at its time and lets go on the next frame.
class Tapper {
 public:
  explicit Tapper(std::vector<PlannedTap> planned) : planned_(std::move(planned)) {}
  void beforeFrame(PlayResult& result) {
    if (releaseAt_) {
      engine::Input::pushPointerUp(*releaseAt_);
      releaseAt_.reset();
    } else if (next_ < planned_.size() && engine::Time::time() >= planned_[next_].time) {
      const PlannedTap& tap = planned_[next_];
      if (auto at = screenOf(tap.balloonGen >= 0 ? generatedBalloon(tap.balloonGen) : tap.target)) {
        engine::Input::pushPointerDown(*at);
        releaseAt_ = at;
        ++result.taps;
      }
      ++next_;
    }
  }

 private:
  std::vector<PlannedTap> planned_;
  std::size_t next_ = 0;
  std::optional<engine::Vec2> releaseAt_;
};

// Each fixed step's world is copied right before Box2D steps it, after the objects' moves
// (a body carried by a behaviour or a tween) were applied: the copy then holds exactly the
// world the engine steps. Bodies that jumped since the last step (as that step left them)
// make the same jumps in the copy's step. The copying is timed and left out of the frame,
// but it still cools the frame's caches, so the measures time frames in a run without it.
// The paths the frame's particles cast against the world (rain finding a roof or a head) are
// cast again in the copy with Box2D's own ray cast, as a program on bare Box2D has to: those
// queries are the simulation's work, like the jumps.
class BareCopies {
 public:
  explicit BareCopies(PlayResult& result)
      : result_(result),
        query_(engine::ParticleSystem::collisionQueryInUse()),
        area_(engine::ParticleSystem::collisionAreaInUse()) {
    engine::PhysicsWorld::instance().observeSteps([this](const b2World& stepped,
                                                         engine::PhysicsWorld::StepMoment moment) {
      double c0 = nowSeconds();
      if (moment == engine::PhysicsWorld::StepMoment::after) {
        lastStep_.emplace(stepped);
      } else {
        copies_.push_back(std::make_unique<BareWorld>(stepped, lastStep_ ? &*lastStep_ : nullptr));
        result_.contacts += stepped.GetContactCount();
        result_.bareContacts += copies_.back()->contactCount();
        result_.jumps += copies_.back()->jumps();
      }
      copying_ += nowSeconds() - c0;
    });
    if (query_)
      engine::ParticleSystem::setCollisionQuery(
          [this](engine::Vec2 from, engine::Vec2 to) {
            paths_.push_back({{from.x, from.y}, {to.x, to.y}});
            return query_(from, to);
          },
          area_);
  }
  ~BareCopies() {
    engine::PhysicsWorld::instance().observeSteps(nullptr);
    if (query_) engine::ParticleSystem::setCollisionQuery(query_, area_);
  }
  BareCopies(const BareCopies&) = delete;
  BareCopies& operator=(const BareCopies&) = delete;

  void beforeFrame() {
    // The world the next frame's particles meet if that frame runs no step.
    if (!copies_.empty()) latest_ = std::move(copies_.back());
    copies_.clear();
    paths_.clear();
    copying_ = 0;
  }
  // Time spent copying during the frame, to be taken out of it.
  double copying() const { return copying_; }
  // Steps the frame's copies as the engine stepped its world, casts the frame's particle paths
  // in the world they met (the last copy, as stepped), and notes the time.
  void stepAfterFrame() {
    for (auto& copy : copies_)
      result_.skippedJoints = std::max(result_.skippedJoints, copy->skippedJoints());
    const BareWorld* castIn = !copies_.empty() ? copies_.back().get() : latest_.get();
    double b0 = nowSeconds();
    for (auto& copy : copies_)
      copy->step(engine::Time::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    double b1 = nowSeconds();
    double casting = 0;
    if (castIn && !paths_.empty()) {
      for (const auto& [from, to] : paths_)
        castIn->castSolid(from, to);
      casting = nowSeconds() - b1;
      result_.casts += static_cast<long>(paths_.size());
    }
    result_.bareSeconds.push_back(b1 - b0 + casting);
    result_.bareCastSeconds.push_back(casting);
  }

 private:
  PlayResult& result_;
  std::vector<std::unique_ptr<BareWorld>> copies_;
  std::unique_ptr<BareWorld> latest_;
  std::optional<SteppedWorld> lastStep_;
  double copying_ = 0;
  engine::ParticleCollisionQuery query_;
  engine::ParticleCollisionArea area_;
  std::vector<std::pair<b2Vec2, b2Vec2>> paths_;
};

// One timed frame: its time without the copying, and its fixed steps.
void timedFrame(PlayResult& result, const BareCopies* bare) {
  double fixedBefore = engine::Time::fixedTime();
  double t0 = nowSeconds();
  engine::Runtime::step(kFrame);
  double t1 = nowSeconds();
  result.frameSeconds.push_back(t1 - t0 - (bare ? bare->copying() : 0.0));
  int steps = static_cast<int>(
      std::lround((engine::Time::fixedTime() - fixedBefore) / engine::Time::kFixedDeltaTime));
  result.steps += steps;
  result.frameSteps.push_back(steps);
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
  Tapper tapper(planTaps(level, result));
  float endAt = options.longestGameSeconds;
  b2World& world = engine::PhysicsWorld::instance().world();
  DiscardingDevice discard;
  std::optional<BareCopies> bare;
  if (options.measureBare) bare.emplace(result);
  while (engine::Time::time() < endAt && !resultShown()) {
    tapper.beforeFrame(result);
    if (bare) bare->beforeFrame();
    result.bodies = std::max(result.bodies, world.GetBodyCount());
    result.joints = std::max(result.joints, world.GetJointCount());
    timedFrame(result, bare ? &*bare : nullptr);
    if (bare) bare->stepAfterFrame();
    if (options.measureDraw) {
      double d0 = nowSeconds();
      engine::Graphics::drawFrame(discard);
      result.drawSeconds.push_back(nowSeconds() - d0);
    }
    auto* controller = engine::findObjectOfType<GameController>();
    if (controller && controller->attemptEnded() && endAt == options.longestGameSeconds)
      endAt = engine::Time::time() + GameController::kResultDelay + 0.5f;
  }
  bare.reset();
  // The result dialog stores what the level earned once it is up; those writes count too.
  for (int frame = 0; frame < kAfterResultFrames; ++frame)
    engine::Runtime::step(kFrame);
  auto* man = engine::findObjectOfType<Man>();
  result.won = man && man->hasWon();
  result.gameSeconds = engine::Time::time();
  result.storeWrites = engine::KeyValueStore::main().writeCount() - writesBefore;
  return result;
}
