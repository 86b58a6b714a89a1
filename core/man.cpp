/*
 * Carries one attempt from the lit fuse to a win or an explosion. startCountdown starts a tween
 * whose ticks go through burn to the controller and the fuse tip, and whose completion calls
 * explode. onWin and explode each set a flag that blocks the other, so whichever comes first
 * decides the attempt. start has to run before these, because burn measures from the position it
 * records and isMoving reads the body it looks up.
 */
#include "core/man.hpp"

#include <cmath>

#include "core/game_controller.hpp"
#include "core/man_head.hpp"
#include "core/time_limit.hpp"
#include "core/water.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/system/log.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(Man)
    .field("head", &Man::head)
    .field("link", &Man::link)
    .field("lead", &Man::lead)
    .field("leadEnd", &Man::leadEnd)
    .field("explodeAnchor", &Man::explodeAnchor)
    .field("boomParticlePrefab", &Man::boomParticlePrefab)
    .field("smokeWaterParticle", &Man::smokeWaterParticle);

void Man::start() {
  if (lead) leadOrgPos = lead->transform().localPosition();
  if (head) headRb = head->getComponent<engine::Rigidbody2D>();
}

void Man::startCountdown() {
  // A fuse that went out or blew up is never lit again.
  if (hasStartCountdown || won_ || exploded_) return;
  hasStartCountdown = true;
  auto* limit = engine::findObjectOfType<TimeLimit>();
  controller = engine::findObjectOfType<GameController>();
  if (!limit) {
    engine::Log::error("level", "no TimeLimit in the scene: the fuse stays unlit");
    return;
  }
  float total = limit->total();
  // The tweened value runs linearly from 0 to total over total seconds, so x is the time used so
  // far.
  tweener = engine::Tweens::value(
      this, 0, total,
      {.duration = total, .ease = engine::Ease::Linear, .time = engine::TimeKind::Game},
      [this, total](float x) { burn(x, total); }, [this] { explode(); });
}

void Man::burn(float x, float total) {
  if (controller) controller->timeUsed(x);
  if (!lead) return;
  // Without a leadEnd both ends of the lerp are the same point and the lead stays where it was.
  engine::Vec3 to = leadEnd ? leadEnd->transform().localPosition() : leadOrgPos;
  // With a total of 20, x = 5 gives 0.25, a quarter of the way; a zero total counts as fully burnt
  // and avoids the division.
  float f = total > 0 ? x / total : 1.0f;
  lead->transform().localPosition(engine::Vec3::lerp(leadOrgPos, to, f));
}

void Man::onWin() {
  if (won_ || exploded_) return;
  won_ = true;
  if (lead) lead->setActive(false);
  if (smokeWaterParticle && head)
    engine::SceneFiles::instantiate(smokeWaterParticle.path, head->transform().position(), 0);
  // won_ is already set, so a late completion callback would return at the guard in explode.
  tweener.kill(false);
  prevendHingeJointBreak();
}

void Man::prevendHingeJointBreak() {
  for (auto& child : gameObject().children())
    if (auto* joint = child->getComponent<engine::HingeJoint2D>()) joint->breakForce(kUnbreakable);
}

void Man::explode() {
  if (exploded_ || won_) return;
  // Set before the effects below, so a further call, for instance from a breaking head joint,
  // stops at the guard.
  exploded_ = true;
  if (lead) lead->setActive(false);
  tweener.kill(false);
  SoundManager::Instance()->playSound(SoundManager::Sound::boom);
  if (boomParticlePrefab && link)
    engine::SceneFiles::instantiate(boomParticlePrefab.path, link->transform().position(), 0);
  explodeBody();
  // Every goal of the scene is disarmed, so nothing completes a blown-up attempt.
  for (Water* water : engine::findObjectsOfType<Water>())
    water->onFail();
  for (ManHead* h : engine::findObjectsOfType<ManHead>())
    h->onFail();
  // A head torn off before the first tap finds the controller here; the clock was never lit.
  if (!controller) controller = engine::findObjectOfType<GameController>();
  if (controller) controller->onFail();
}

void Man::explodeBody() {
  engine::Vec3 anchor =
      explodeAnchor ? explodeAnchor->transform().position() : transform().position();
  // References are gathered first, so the loop below does not depend on the live child list; a
  // part that is gone by its turn is skipped.
  std::vector<engine::Ref<engine::GameObject>> parts;
  for (auto& child : gameObject().children())
    parts.emplace_back(child.get());
  for (auto& part : parts) {
    if (!part) continue;
    // The hinge is released before the push, so the part can fly off freely.
    if (auto* joint = part->getComponent<engine::HingeJoint2D>()) joint->enabled(false);
    if (auto* rb = part->getComponent<engine::Rigidbody2D>()) {
      rb->sharedMaterial(std::nullopt);
      engine::Vec3 away = part->transform().position() - anchor;
      // The offset is not normalized, so force grows with distance: a part 2 units from the anchor
      // gets 3000, one at 0.5 gets 750.
      rb->AddForceAtPosition(engine::Vec2{away.x, away.y} * kExplodeForce, anchor.xy());
    }
  }
}

bool Man::isInScreen() const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !head) return false;
  engine::Vec3 v = camera->worldToViewportPoint(head->transform().position());
  // Viewport coordinates run from 0 to 1 across the view; a head exactly on the edge counts as
  // outside.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

bool Man::isMoving() const {
  if (!headRb) return false;
  // Either fast travel or fast spin is enough; the head is at rest only below both limits.
  return headRb->velocity().length() >= 0.1f || std::fabs(headRb->angularVelocity()) >= 5.0f;
}
