/*
 * Plays a level's recorded solution back as a guided hint, and records new ones. onHint raises a
 * static flag and starts the game again; awake then indexes the level's clickables and balloon
 * generators and, if the flag is up, loads the steps. update adds up level time, freezes the game
 * when a step is due and puts the hand on its target, until check is given that object and lets
 * the game run on. With openEdit set, taps become steps that hold positions in the same indices,
 * and they are written out once the level is won.
 */
#include "core/hint_helpter.hpp"

#include <algorithm>
#include <cstdio>

#include "core/click_dismiss.hpp"
#include "core/constants.hpp"
#include "core/game_controller.hpp"
#include "core/hint_record_file.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "core/props/gen_balloon.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "frontend/dialog_controller.hpp"

SPLASH_COMPONENT(HintHelpter)
    .field("hintHand", &HintHelpter::hintHand)
    .field("hintMask", &HintHelpter::hintMask);

namespace {

constexpr const char* kCategory = "hint";
const std::vector<std::string> kTextExtensions = {".txt", ".json", ".csv", ".bytes"};

// Without a dialog controller the answer is no, so hints and recording also work in a scene that
// has none.
bool dialogShowing() {
  DialogController* dialogs = DialogController::instance.get();
  return dialogs && dialogs->IsDialogShowing();
}

// Depth first, the object itself before its children; with several objects of that name the first
// in this order is returned.
engine::GameObject* findByName(engine::GameObject& object, const std::string& name) {
  if (object.name() == name) return &object;
  for (auto& child : object.children())
    if (auto* found = findByName(*child, name)) return found;
  return nullptr;
}

template <class T>
std::int32_t positionOf(const std::vector<engine::Ref<T>>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? HintBean::UNDEFINEOBJ : static_cast<std::int32_t>(it - list.begin());
}

std::string describe(const std::string& path, std::size_t step) {
  return path + " step " + std::to_string(step);
}

}  // namespace

// --- Where the hints are -------------------------------------------------------------------

std::string HintHelpter::sectionNameOf(const std::string& sceneName) {
  auto holds = [&](const LevelManager::Section& section) {
    for (std::int32_t level = 0; level < static_cast<std::int32_t>(section.sceneName.size());
         ++level)
      if (LevelManager::levelSceneName(section, level) == sceneName) return true;
    return false;
  };
  // The current section is tried first, so a scene name that occurs in several sections resolves
  // to the one being played. A scene found in no section gets the current section's name as well.
  const LevelManager::Section& current = LevelManager::getCurrentSection();
  if (holds(current)) return current.name;
  for (const auto& section : LevelManager::levelData())
    if (holds(section)) return section.name;
  return current.name;
}

std::string HintHelpter::hintResourcePath(const std::string& sceneName) {
  // A scene "L5" in a section "Rope" gives "Hints/Release/Rope/L5". The path has no extension,
  // because locate is given the list of extensions to try.
  return "Hints/Release/" + sectionNameOf(sceneName) + "/" + sceneName;
}

std::string HintHelpter::levelName() const {
  const engine::Scene* scene = gameObject().scene();
  return scene ? scene->name() : engine::SceneManager::activeScene().name();
}

bool HintHelpter::hasHintResource() const {
  return engine::Resources::locate(hintResourcePath(levelName()), kTextExtensions).has_value();
}

// --- Life of the level ---------------------------------------------------------------------

void HintHelpter::awake() {
  // --dev is the level designer's switch: every level played records its solution.
  if (engine::Application::isDeveloperMode()) openEdit = true;
  // showHint turns step numbers into objects through these indices, so they have to be built
  // before it runs.
  buildIndices();
  if (reloadFromHintClick) showHint();
}

void HintHelpter::start() {
  controller_ = engine::findObjectOfType<GameController>();
  man_ = engine::findObjectOfType<Man>();
  dispatcher_ = engine::findObjectOfType<ClickDismiss>();
  if (dispatcher_) dispatcher_->onDismiss.add(this, &HintHelpter::onDismissed);
}

void HintHelpter::onDestroy() {
  for (auto& generator : genBalloonObjs)
    if (generator) generator->onGenBalloon.remove(this, &HintHelpter::onGenBalloon);
  if (dispatcher_) dispatcher_->onDismiss.remove(this, &HintHelpter::onDismissed);
}

// A recorded step holds only positions in these lists, so the walk is part of the recording
// format. Changing its order, the names it skips or the tag it tests shifts the numbers and makes
// existing recordings point at other objects.
void HintHelpter::buildIndices() {
  clickableObjs.clear();
  genBalloonObjs.clear();
  engine::GameObject* sprites = nullptr;
  if (engine::Scene* scene = gameObject().scene())
    for (auto& root : scene->roots())
      if ((sprites = findByName(*root, "sprites"))) break;
  if (!sprites) {
    engine::Log::warning(kCategory, "no object named \"sprites\" in the level: no hint objects");
  } else {
    // Each object before its descendants, children in order; the figure and the water (and
    // everything under them) are never a hint's object.
    auto walk = [&](auto& self, engine::GameObject& object) -> void {
      // The object named "sprites" is not indexed itself, only what lies below it. If it holds A
      // with a child B, and then C, all clickable, the positions are A 0, B 1 and C 2.
      for (auto& child : object.children()) {
        if (child->name() == "Man" || child->name() == "Water") continue;
        if (child->compareTag(Constants::Tag::Tag_Clickable))
          clickableObjs.emplace_back(child.get());
        if (auto* generator = child->getComponent<GenBalloon>())
          genBalloonObjs.emplace_back(generator);
        self(self, *child);
      }
    };
    walk(walk, *sprites);
  }
  // One slot for each generator: genedBalloonObjs[i] is to hold the balloon made by
  // genBalloonObjs[i].
  genedBalloonObjs.assign(genBalloonObjs.size(), {});
  for (auto& generator : genBalloonObjs)
    generator->onGenBalloon.add(this, &HintHelpter::onGenBalloon);
}

void HintHelpter::update() {
  // Counted here, from this level's first frame, so recording and replay see the same sums.
  levelTime_ += engine::Time::deltaTime();
  if (isInHint) showDueStep();
  if (openEdit) recordTap();
  // Comes after recordTap, so a tap that wins the level within this same frame is already in the
  // list when it is saved.
  if (openEdit && !recordingClosed_) saveRecording();
}

// --- Playback ------------------------------------------------------------------------------

void HintHelpter::onHint() {
  // Set before the game is started again: the flag is static, so the awake of the newly loaded
  // level can still see it.
  reloadFromHintClick = true;
  LevelManager::playGame();
}

void HintHelpter::showHint() {
  // Cleared before anything can return early, so a later restart of the level plays normally even
  // if no steps were found.
  reloadFromHintClick = false;
  hintObj.clear();
  playback_.clear();
  hintIndex = 0;
  const std::string path = hintResourcePath(levelName());
  std::optional<HintBeanList> steps;
  // A resource that cannot be located is reported here, one with unusable content by parse; both
  // leave steps empty.
  if (engine::Resources::locate(path, kTextExtensions)) {
    if (auto text = engine::Resources::loadText(path)) steps = HintBeanList::parse(*text, path);
  } else {
    engine::Log::warning(kCategory, "no hint resource " + path + ": the level starts normally");
  }
  // Without steps there is nothing to wait for: the level must not hold back the player's taps.
  if (!steps) return;
  if (hintMask) hintMask->setActive(true);
  isInHint = true;
  // hintObj gets exactly one entry for each step, null where no target was found, so that
  // hintIndex can address both lists.
  playback_ = steps->hints;
  for (std::size_t i = 0; i < playback_.size(); ++i) {
    const HintBean& step = playback_[i];
    engine::GameObject* target = nullptr;
    // A step that names both kinds of object goes by index; indexBalloonGen is read only when
    // index is undefined.
    if (step.index != UNDEFINEOBJ) {
      if (static_cast<std::size_t>(step.index) < clickableObjs.size())
        target = clickableObjs[static_cast<std::size_t>(step.index)].get();
      else
        engine::Log::error(kCategory, describe(path, i) + ": the level has no clickable " +
                                          std::to_string(step.index) + "; the step is passed over");
    } else if (step.indexBalloonGen != UNDEFINEOBJ) {
      // parse lets nothing below -1 through and -1 was ruled out above, so the cast cannot wrap.
      // The generator itself stands in as target until its balloon is made, when onGenBalloon
      // swaps the entry.
      auto at = static_cast<std::size_t>(step.indexBalloonGen);
      if (at < genBalloonObjs.size() && genBalloonObjs[at])
        target = &genBalloonObjs[at]->gameObject();
      else if (at < genedBalloonObjs.size() && genedBalloonObjs[at])
        target = genedBalloonObjs[at].get();
      else
        engine::Log::error(kCategory, describe(path, i) + ": the level has no balloon generator " +
                                          std::to_string(step.indexBalloonGen) +
                                          "; the step is passed over");
    } else {
      engine::Log::warning(kCategory, describe(path, i) + " names no object; it is passed over");
    }
    hintObj.emplace_back(target);
  }
}

void HintHelpter::showDueStep() {
  if (showing_) {
    // Only the shown tap may start the game again; a dialog closing over the step must not.
    if (controller_ && controller_->attemptEnded()) {
      hideHand();
    } else if (!dialogShowing() && engine::Time::timeScale() != 0) {
      engine::Time::timeScale(0);
    }
    return;
  }
  if (dialogShowing() || (controller_ && controller_->attemptEnded())) return;
  // A step is due once levelTime_ is within kDueSlack of its time. The loop can pass over several
  // steps without a usable target in one frame, but it stops at the first one it can show.
  while (static_cast<std::size_t>(hintIndex) < playback_.size() &&
         levelTime_ + kDueSlack >= playback_[static_cast<std::size_t>(hintIndex)].time) {
    engine::GameObject* target = hintObj[static_cast<std::size_t>(hintIndex)].get();
    if (!target || !target->activeInHierarchy()) {
      // The replay has gone another way (or the step names nothing): freezing on an object
      // that cannot be tapped would leave the player stuck, so the next step takes over.
      if (target)
        engine::Log::warning(kCategory, "hint step " + std::to_string(hintIndex) + ": " +
                                            target->path() + " is gone; the step is passed over");
      ++hintIndex;
      continue;
    }
    engine::Time::timeScale(0);
    placeHand(*target);
    // hintIndex stays on this step; check moves it on when the right object is tapped.
    showing_ = true;
    return;
  }
}

engine::Vec2 HintHelpter::handPointOf(engine::GameObject& object) {
  // Where the object takes a tap: its position when that lies inside its collider, else the
  // middle of its first shape (a part drawn off its pivot, a rope link's hinge end).
  engine::Vec2 at = object.transform().position().xy();
  auto* collider = object.getComponent<engine::Collider2D>();
  if (!collider || collider->OverlapPoint(at)) return at;
  std::vector<engine::ColliderShape> shapes;
  collider->shapes(shapes);
  if (shapes.empty()) return at;
  const engine::ColliderShape& shape = shapes.front();
  engine::Vec2 local = shape.center;
  if (shape.kind != engine::ColliderShape::Kind::Circle && !shape.points.empty()) {
    // The shape's centre was only the fallback, so the sum of the points has to start from zero.
    local = {};
    for (engine::Vec2 p : shape.points)
      local = local + p;
    // The average of the corners: (0,0), (2,0), (2,2) and (0,2) give (1,1). It is still in the
    // object's own space, hence the transformPoint below.
    local = local * (1.0f / static_cast<float>(shape.points.size()));
  }
  return object.transform().transformPoint(local);
}

void HintHelpter::placeHand(engine::GameObject& target) {
  if (!hintHand) return;
  hintHand->setActive(true);
  engine::Vec2 point = handPointOf(target);
  engine::Vec3 world(point.x, point.y, target.transform().position().z);
  auto* rect = hintHand->getComponent<engine::RectTransform>();
  if (!rect) {
    // A hand without a RectTransform is a world object: it takes the target's x and y but keeps
    // its own z, so its depth does not change.
    hintHand->transform().position(
        engine::Vec3(world.x, world.y, hintHand->transform().position().z));
    return;
  }
  // The layout's first pass puts an element where its fields say; a hand moved before that
  // would be snapped back to the middle of the screen, so the HUD is laid out first.
  if (!rect->laidOut()) engine::Canvas::forceUpdateCanvases();
  // A hand drawn by the HUD: put it where the target shows on the screen.
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject* root = nullptr;
  // The loop does not stop at the first canvas it meets, so root ends up as the outermost one
  // above the hand.
  for (engine::GameObject* o = hintHand.get(); o; o = o->parent())
    if (o->getComponent<engine::Canvas>()) root = o;
  if (!camera || !root) return;
  engine::Vec2 screen = camera->worldToScreenPoint(world).xy();
  // Half the screen size is taken off so that (0,0) means the middle: on a 1080 by 1920 screen the
  // point (540,1160) becomes (0,200).
  engine::Vec2 canvas{screen.x - engine::Screen::width() / 2.0f,
                      screen.y - engine::Screen::height() / 2.0f};
  engine::Vec2 at = root->transform().transformPoint(canvas);
  hintHand->transform().position(engine::Vec3(at.x, at.y, hintHand->transform().position().z));
}

std::optional<engine::Vec2> HintHelpter::handScreenPoint() const {
  if (!showing_ || !hintHand || !hintHand->activeInHierarchy()) return std::nullopt;
  // Mirrors the two cases of placeHand: a world hand is projected through the camera, a HUD hand
  // is converted by the UI system.
  if (!hintHand->getComponent<engine::RectTransform>()) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->worldToScreenPoint(hintHand->transform().position()).xy();
  }
  return engine::UiSystem::localToScreen(*hintHand, {0, 0});
}

void HintHelpter::hideHand() {
  showing_ = false;
  if (hintHand) hintHand->setActive(false);
}

engine::GameObject* HintHelpter::shownObject() const {
  if (!showing_ || static_cast<std::size_t>(hintIndex) >= hintObj.size()) return nullptr;
  return hintObj[static_cast<std::size_t>(hintIndex)].get();
}

// Answers whether obj is the tap the shown step waits for, and if so finishes the step. On false
// nothing has changed: no step is shown, the game is not frozen, or obj is another object.
bool HintHelpter::check(engine::GameObject* obj) {
  if (engine::Time::timeScale() != 0 || !showing_) return false;
  if (static_cast<std::size_t>(hintIndex) >= hintObj.size()) return false;
  if (!obj || hintObj[static_cast<std::size_t>(hintIndex)].get() != obj) return false;
  // Clears showing_ along with the hand. Were it still set once time runs again, the next
  // showDueStep would freeze the game on the same step.
  hideHand();
  engine::Time::timeScale(1);
  ++hintIndex;
  return true;
}

// Files the new balloon under its generator's position, the number that record later writes as
// indexBalloonGen when the balloon is tapped.
void HintHelpter::onGenBalloon(engine::GameObject* generator, engine::GameObject* balloon) {
  if (genedBalloonObjs.empty()) return;
  std::size_t at = 0;
  for (std::size_t i = 0; i < genBalloonObjs.size(); ++i)
    if (genBalloonObjs[i] && &genBalloonObjs[i]->gameObject() == generator) {
      at = i;
      break;
    }
  genedBalloonObjs[at] = balloon;
  if (isInHint && generator) {
    // The hand points at the balloon from now on.
    auto entry = std::find(hintObj.begin(), hintObj.end(), generator);
    if (entry != hintObj.end()) *entry = balloon;
  }
  // With this slot empty, a lookup by generator position falls through to the balloon in
  // genedBalloonObjs.
  genBalloonObjs[at].reset();
}

// --- Recording -----------------------------------------------------------------------------

void HintHelpter::onDismissed(engine::GameObject* object) {
  dismissed_ = object;
  // The frame number keeps the object from being credited to a later tap that hits nothing.
  dismissedFrame_ = engine::Time::frameCount();
}

void HintHelpter::recordTap() {
  if (dialogShowing()) return;
  // Presses claimed by the UI are no part of the solution, just like those made while a dialog is
  // up.
  if (!engine::Input::getMouseButtonDown(0) || engine::Input::pointerClaimedByUi()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec2 world = camera->screenToWorldPoint(engine::Input::mousePosition()).xy();
  engine::GameObject* object = nullptr;
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(world)) {
    if (!hit) break;
    // Colliders without the tag are passed over, so one lying over a clickable object does not
    // hide it from the recording.
    if (hit->gameObject().compareTag(Constants::Tag::Tag_Clickable)) {
      object = &hit->gameObject();
      break;
    }
  }
  // The dispatcher may have taken the press first this frame, and its object is out of the
  // physics by now: it is the object all the same.
  if (!object && dismissedFrame_ == engine::Time::frameCount()) object = dismissed_.get();
  if (object) record(*object);
}

void HintHelpter::record(engine::GameObject& object) {
  HintBean step;
  step.time = levelTime_;
  step.index = positionOf(clickableObjs, &object);
  if (step.index == UNDEFINEOBJ) engine::Log::error(kCategory, "查找对象出错!");
  // clickableObjs was filled in awake, so a balloon made during play is not in it; its generator's
  // position identifies it instead.
  step.indexBalloonGen = positionOf(genedBalloonObjs, &object);
  if (step.indexBalloonGen == UNDEFINEOBJ && !genedBalloonObjs.empty())
    engine::Log::error(kCategory, "查找balloon出错!");
  char time[32];
  // Only the log line is rounded: index 3 at 12.5 seconds gives the prefix followed by
  // "3:12.5000", while the stored step keeps the full float.
  std::snprintf(time, sizeof time, "%.4f", static_cast<double>(step.time));
  engine::Log::error(kCategory,
                     std::string(kRecordPrefix) + std::to_string(step.index) + ":" + time);
  if (!hintList) hintList.emplace();
  hintList->hints.push_back(step);
}

// Called again each frame until the attempt is won or lost. The loss is tested first, so it
// decides if both are reported.
void HintHelpter::saveRecording() {
  if (!man_) return;
  const std::string scene = levelName();
  if (man_->hasExploded()) {
    // A lost attempt is no solution; an earlier good recording of the level stays as it is.
    recordingClosed_ = true;
    engine::Log::error(kCategory, "hint recording of " + scene + " not saved: the level was lost");
    return;
  }
  if (!man_->hasWon()) return;
  // Closed before the write, so a write that fails is not tried again on every following frame.
  recordingClosed_ = true;
  // hintList is created by the first recorded tap; a level won without one is written as an empty
  // list.
  HintBeanList steps = hintList.value_or(HintBeanList{});
  if (auto file = HintRecordFile::write(steps, sectionNameOf(scene), scene))
    engine::Log::error(kCategory, "hint recording of " + scene + " (" +
                                      std::to_string(steps.hints.size()) + " steps) written to " +
                                      file->string());
}
