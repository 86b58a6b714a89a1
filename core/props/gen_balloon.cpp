/*
 * Waits for something to enter its trigger and ties a balloon to it. Each entry picks two objects,
 * one to place the balloon above and one whose body takes the hinge and the string, and tieBalloon
 * builds the balloon from them. Only once a balloon exists is hasGen set, the listeners called,
 * the sound played and the generator destroyed. An entry that yields no balloon leaves the
 * generator armed for the next one.
 */
#include "core/props/gen_balloon.hpp"

#include "core/man.hpp"
#include "core/props/linescript.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/system/log.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(GenBalloon)
    .field("balloonPrefab", &GenBalloon::balloonPrefab)
    .field("partical", &GenBalloon::partical)
    .field("mass", &GenBalloon::mass)
    .field("gravity", &GenBalloon::gravity)
    .field("drag", &GenBalloon::drag);

namespace {
constexpr const char* kCategory = "props";
}

Man* GenBalloon::getMan(engine::Transform& t) {
  return t.gameObject().getComponentInParent<Man>();
}

void GenBalloon::start() {
  if (!balloonPrefab)
    engine::Log::warning(kCategory, "GenBalloon on " + gameObject().path() +
                                        ": no balloonPrefab; it makes no balloon");
}

void GenBalloon::onTriggerEnter2D(engine::Collider2D& other) {
  // hasGen keeps a second collider from getting a balloon should it enter before the generator is
  // really gone.
  if (hasGen || !balloonPrefab) return;
  engine::GameObject* balloon = nullptr;
  if (Man* man = getMan(other.transform())) {
    if (!man->head || !man->link) return;
    // The link is set to local angle zero before tieBalloon connects the hinge, so the tie is made
    // with the link straight.
    man->link->transform().localRotation(0);
    balloon = tieBalloon(*man->head, *man->link);
  } else if (engine::Rigidbody2D* rb = other.attachedRigidbody()) {
    balloon = tieBalloon(rb->gameObject(), rb->gameObject());
  } else {
    if (!warnedNoBody_)
      engine::Log::warning(kCategory, "GenBalloon on " + gameObject().path() + ": touched by " +
                                          other.gameObject().path() +
                                          ", which has no rigid body; still armed");
    // Set on the first such touch, so a generator that keeps meeting colliders without a body logs
    // this once.
    warnedNoBody_ = true;
    return;
  }
  if (!balloon) return;
  hasGen = true;
  // Called before destroy, so listeners receive the generator before its removal is asked for.
  onGenBalloon(&gameObject(), balloon);
  SoundManager::Instance()->playSound(SoundManager::Sound::bubble);
  engine::destroy(gameObject());
}

engine::GameObject* GenBalloon::tieBalloon(engine::GameObject& top, engine::GameObject& tie) {
  // Only the height is raised: a head at (2, 3) puts the balloon at (2, 4.5).
  engine::Vec3 above = top.transform().position() + engine::Vec3(0, kAbove, 0);
  engine::GameObject* balloon = engine::SceneFiles::instantiate(balloonPrefab.path, above, 0);
  if (!balloon) {
    engine::Log::warning(
        kCategory, "GenBalloon on " + gameObject().path() + ": cannot make " + balloonPrefab.path);
    return nullptr;
  }
  auto* tieBody = tie.getComponent<engine::Rigidbody2D>();
  if (auto* hinge = balloon->getComponent<engine::HingeJoint2D>()) hinge->connectedBody(tieBody);
  if (auto* string = balloon->getComponent<Linescript>()) string->ConnectedObj = &tie;
  if (auto* rb = balloon->getComponent<engine::Rigidbody2D>()) {
    rb->mass(mass);
    rb->gravityScale(gravity);
    rb->drag(drag);
  }
  if (partical) engine::SceneFiles::instantiate(partical.path, above, 0);
  return balloon;
}
