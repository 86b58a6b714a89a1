/*
 * Makes a body stick to what it touches by applying forces instead of joints. Other dynamic bodies
 * are drawn in while they stay in the trigger. Anything else it collides with gets an entry in
 * staticForceAnchor with an anchor object created under the touched one: onCollisionEnter2D adds
 * or replaces it, fixedUpdate pulls towards it, and onCollisionExit2D, lateUpdate or onDestroy
 * removes it.
 */
#include "core/props/adhesive.hpp"

#include <algorithm>

#include "engine/io/component_registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/time/time.hpp"

SPLASH_COMPONENT(Adhesive)
    .field("force", &Adhesive::force)
    .field("forceOnStatic", &Adhesive::forceOnStatic);

namespace {

bool dynamicBody(const engine::Rigidbody2D* rb) {
  return rb && rb->bodyType() == engine::RigidbodyType2D::Dynamic;
}

}  // namespace

void Adhesive::start() {
  mineRB = getComponent<engine::Rigidbody2D>();
}

void Adhesive::onTriggerStay2D(engine::Collider2D& other) {
  engine::Rigidbody2D* body = other.attachedRigidbody();
  // Another collider of this same body is skipped, as its two forces would only cancel out;
  // non-dynamic objects are left to the collision methods.
  if (!mineRB || !dynamicBody(body) || body == mineRB.get()) return;
  // Normalized, so the pull has the same strength at any distance within the trigger.
  engine::Vec2 d =
      (transform().position().xy() - other.transform().position().xy()).normalized() * force;
  body->AddForce(d);
  mineRB->AddForce(-d);
}

void Adhesive::onCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* touched = collision.gameObject();
  if (!touched || dynamicBody(collision.rigidbody.get())) return;
  // Without a reported contact point the body's own position serves as the anchor.
  engine::Vec2 at =
      collision.contactCount() > 0 ? collision.getContact(0).point : transform().position().xy();
  engine::GameObject& anchor = engine::createObject("anchor", touched);
  anchor.transform().position(at);
  auto entry = std::find_if(staticForceAnchor.begin(), staticForceAnchor.end(),
                            [&](auto& e) { return e.first.get() == touched; });
  if (entry == staticForceAnchor.end()) {
    staticForceAnchor.emplace_back(touched, &anchor);
  } else {
    // Each touched object keeps one anchor, so a new contact moves the pull to the new point.
    if (entry->second) engine::destroy(*entry->second);
    entry->second = &anchor;
  }
}

void Adhesive::onCollisionExit2D(const engine::Collision2D& collision) {
  engine::GameObject* touched = collision.gameObject();
  // e.first is tested because touched may be null, and an entry whose object is gone would then
  // match it.
  auto entry = std::find_if(staticForceAnchor.begin(), staticForceAnchor.end(),
                            [&](auto& e) { return e.first && e.first.get() == touched; });
  if (entry == staticForceAnchor.end()) return;
  if (entry->second) engine::destroy(*entry->second);
  staticForceAnchor.erase(entry);
}

namespace {

bool holds(const engine::GameObject* touched, const engine::GameObject* anchor) {
  // A touched object without a Rigidbody2D counts as not dynamic, so a plain wall holds.
  return touched && anchor && touched->activeInHierarchy() &&
         !dynamicBody(touched->getComponent<engine::Rigidbody2D>());
}

}  // namespace

// The pull goes in just before the step that uses it: added after a frame's updates, it would
// wait for the next step, and a wall taken away in a frame without one would fling the body.
void Adhesive::fixedUpdate() {
  if (!mineRB) return;
  for (auto& [touched, anchor] : staticForceAnchor) {
    if (!holds(touched.get(), anchor.get())) continue;
    engine::Vec2 toAnchor =
        (anchor->transform().position().xy() - transform().position().xy()).normalized();
    // Scaling by mass gives light and heavy bodies the same acceleration: with forceOnStatic 10, a
    // mass of 2 gets a force of 20.
    mineRB->AddForce(toAnchor * forceOnStatic * mineRB->mass());
  }
}

void Adhesive::lateUpdate() {
  if (engine::Time::timeScale() == 0) return;
  // One object that is gone, switched off or now moving is let go per frame.
  auto marked = staticForceAnchor.end();
  // The last match is only remembered here and erased after the loop, so the iterator stays valid.
  for (auto it = staticForceAnchor.begin(); it != staticForceAnchor.end(); ++it)
    if (!holds(it->first.get(), it->second.get())) marked = it;
  if (marked != staticForceAnchor.end()) {
    if (marked->second) engine::destroy(*marked->second);
    staticForceAnchor.erase(marked);
  }
  if (mineRB) mineRB->angularDrag(staticForceAnchor.empty() ? kFreeAngularDrag : kStuckAngularDrag);
}

void Adhesive::onDestroy() {
  // The anchors sit under other objects and would outlive this one if they were not destroyed
  // here.
  for (auto& [touched, anchor] : staticForceAnchor)
    if (anchor) engine::destroy(*anchor);
  staticForceAnchor.clear();
}
