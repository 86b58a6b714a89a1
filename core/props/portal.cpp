/*
 * Moves whatever enters the trigger to the pair's position plus the pair's offset and turns its
 * velocity to match the exit. The figure is shifted part by part, and manTransformed on both
 * portals then holds it back until the cool-down ends. Other objects are placed at the exit as one
 * and do not touch that flag.
 */
#include "core/props/portal.hpp"

#include <cmath>
#include <vector>

#include "core/man.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(Portal).field("pair", &Portal::pair).field("offset", &Portal::offset);

// The standard rotation matrix: (1, 0) turned by 90 degrees gives (0, 1).
engine::Vec2 Portal::RotationMatrix(engine::Vec2 v, float angle) {
  float r = angle * engine::kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Man* Portal::getMan(engine::Transform& t) {
  return t.gameObject().getComponentInParent<Man>();
}

void Portal::changeVelocity(engine::Rigidbody2D& rb) const {
  if (!pair) return;
  // The 180 turns motion into one portal into motion out of the other. With both portals at 0
  // degrees, theta is -180 and (3, 1) becomes (-3, -1); with the pair at 180 and this one at 0,
  // the velocity is unchanged.
  float theta = pair->transform().rotation() - transform().rotation() - 180;
  rb.velocity(RotationMatrix(rb.velocity(), theta));
}

void Portal::start() {
  if (!pair || pair.get() == this)
    engine::Log::warning("props", "Portal on " + gameObject().path() +
                                      ": no other portal as its pair; it sends nothing");
}

void Portal::onTriggerEnter2D(engine::Collider2D& other) {
  if (!pair || pair.get() == this) return;
  engine::Vec3 exit = pair->transform().position() + pair->offset;
  if (Man* man = getMan(other.transform())) {
    if (manTransformed) return;
    // Both flags go up before anything moves, so triggers set off by the figure's other parts,
    // here or at the exit, do not send it again.
    manTransformed = true;
    pair->manTransformed = true;
    startCoroutine(clearPairLater());
    engine::Vec3 delta = exit - transform().position();
    // The figure's parts are its direct children; each moves by the same step, so the joints
    // between them stay as they were.
    std::vector<engine::GameObject*> parts;
    for (auto& child : man->gameObject().children())
      parts.push_back(child.get());
    for (engine::GameObject* part : parts) {
      part->transform().translate(delta);
      if (auto* rb = part->getComponent<engine::Rigidbody2D>()) changeVelocity(*rb);
    }
    after(kManCoolDown, [this] { manTransformed = false; });
    return;
  }
  // A collider of a body moves the body, with every collider it has.
  engine::Rigidbody2D* rb = other.attachedRigidbody();
  engine::GameObject& sent = rb ? rb->gameObject() : other.gameObject();
  sent.transform().position(exit);
  if (rb) changeVelocity(*rb);
}

engine::Routine Portal::clearPairLater() {
  co_await engine::seconds(kManCoolDown);
  // The pair is tested again because it may have gone away during the wait.
  if (pair) pair->manTransformed = false;
}
