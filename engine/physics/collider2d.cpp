/*
 * Ties a collider to its record in the physics world: attaching stores a handle, and the fixtures
 * are looked up through it on each use, so no fixture pointer is kept here. Shape edits ask the
 * world for new shapes, while the trigger flag is written to the existing fixtures.
 */
#include "engine/physics/collider2d.hpp"

#include <box2d/box2d.h>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

Collider2D::~Collider2D() {
  // A collider that was never attached has an empty handle and no record to remove.
  if (sim_) PhysicsWorld::instance().remove(*this);
}

void Collider2D::onAttached() {
  sim_ = PhysicsWorld::instance().add(*this);
}

const std::vector<b2Fixture*>& Collider2D::fixtures() const {
  // Static, so the reference returned when there is no record stays valid.
  static const std::vector<b2Fixture*> none;
  const ColliderRecord* record = PhysicsWorld::instance().colliderRecord(sim_);
  return record ? record->fixtures : none;
}

bool Collider2D::isSimulated() const {
  return !fixtures().empty();
}

void Collider2D::shapeChanged() {
  PhysicsWorld::instance().reshape(sim_);
  PhysicsWorld::settingsChanged();
}

void Collider2D::isTrigger(bool on) {
  isTrigger_ = on;
  for (b2Fixture* f : fixtures())
    f->SetSensor(on);
}

void Collider2D::offset(Vec2 value) {
  if (value == offset_) return;
  offset_ = value;
  shapeChanged();
}

void Collider2D::sharedMaterial(std::optional<PhysicsMaterial2D> material) {
  sharedMaterial_ = material;
  PhysicsWorld::instance().materialChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // Must come before fixtures(), so that the list is read as sync() leaves it.
  PhysicsWorld::instance().sync();
  for (b2Fixture* f : fixtures())
    if (f->TestPoint(toB2(worldPoint))) return true;
  return false;
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  // The first material found is taken whole; a collider's own is never blended with its body's.
  if (sharedMaterial_) return *sharedMaterial_;
  if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->sharedMaterial())
    return *rb->sharedMaterial();
  return PhysicsMaterial2D{};
}

}  // namespace engine
