/*
 * Polls isFail on update and acts only when it holds twice, kConfirmDelay apart. update raises
 * isConfirming and starts a timer; confirm asks again and either lowers the flag to resume polling
 * or reports to the GameController and destroys the detector's object. Removals reach
 * clickableCount through the subscription made in start. Subclasses override isFail and share the
 * polling, the timer and the figure queries.
 */
#include "core/fail_detector.hpp"

#include <cmath>

#include "core/game_controller.hpp"
#include "core/man.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(FailDetector)
    .field("rigid", &FailDetector::rigid)
    .field("clickableCount", &FailDetector::clickableCount)
    .field("checkManInScreen", &FailDetector::checkManInScreen);

namespace {
constexpr const char* kCategory = "fail";
}

bool FailDetector::isInScreen(engine::Vec3 pos) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Vec3 v = camera->worldToViewportPoint(pos);
  // The view spans 0 to 1 on both axes, edges excluded; depth is not tested.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

bool FailDetector::isMoving(const engine::Rigidbody2D* rb) {
  if (!rb) return false;
  // Either kind of motion is enough: a body spinning in place at 10 degrees per second is still
  // moving.
  return rb->velocity().length() >= kRestSpeed ||
         std::fabs(rb->angularVelocity()) >= kRestAngularSpeed;
}

void FailDetector::start() {
  listen();
  man = engine::findObjectOfType<Man>();
  if (!man) engine::Log::error(kCategory, gameObject().path() + ": no Man in the scene");
}

void FailDetector::onItemClick(engine::GameObject* /*obj*/) {
  // May drop below zero when more objects go than were counted; isFail treats all values under 1
  // alike.
  --clickableCount;
}

bool FailDetector::isFail() {
  if (clickableCount >= 1) return false;
  // Bodies out of view are ignored, so one that falls forever cannot hold the verdict back.
  for (const auto& rb : rigid)
    if (rb && isInScreen(rb->gameObject().transform().position()) && isMoving(rb.get()))
      return false;
  if (!man) return false;
  // Leaving the view fails the level even while the figure still moves; in view it has to be at
  // rest.
  if (checkManInScreen && !man->isInScreen()) return true;
  return !man->isMoving();
}

void FailDetector::update() {
  if (isConfirming) return;
  if (!isFail()) return;
  isConfirming = true;
  confirmTimer_ = after(kConfirmDelay, [this] { confirm(); });
}

void FailDetector::onDisable() {
  // Switched off mid-suspicion: what it saw before counts for nothing when it comes back.
  confirmTimer_.cancel();
  isConfirming = false;
}

void FailDetector::confirm() {
  if (!isFail()) {
    isConfirming = false;
    return;
  }
  GameController* controller = engine::findObjectOfType<GameController>();
  // isConfirming stays set here, which keeps update from polling until onDisable clears it.
  if (!controller || controller->attemptEnded()) return;  // the attempt has its result: stay idle
  if (!controller->takesDeadEnd()) {
    // A hint is being played: its pauses look like dead ends. Judge again afterwards.
    isConfirming = false;
    return;
  }
  engine::Log::info(kCategory, gameObject().path() + ": dead end, the level starts again");
  controller->onFailDetected();
  engine::destroy(gameObject());
}

bool FailDetector::linkPosition(engine::Vec3& out) const {
  // On false, out is left untouched, so callers must test the answer before reading it.
  if (!man || !man->link) return false;
  out = man->link->transform().position();
  return true;
}

bool FailDetector::headPosition(engine::Vec3& out) const {
  if (!man || !man->head) return false;
  out = man->head->transform().position();
  return true;
}

bool FailDetector::figureRests() const {
  return man && !man->isMoving();
}

bool FailDetector::linkRestsBelow(float y) const {
  engine::Vec3 link;
  // The order matters: link is read only after linkPosition has filled it.
  return linkPosition(link) && link.y <= y && figureRests();
}
