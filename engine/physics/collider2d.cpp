#include "engine/physics/collider2d.hpp"

#include <box2d/box2d.h>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

Collider2D::~Collider2D() {
  if (registered_) PhysicsWorld::instance().remove(*this);
}

void Collider2D::onAttached() {
  PhysicsWorld::instance().add(*this);
  registered_ = true;
}

void Collider2D::shapeChanged() {
  shapeDirty_ = true;
  PhysicsWorld::settingsChanged();
}

void Collider2D::isTrigger(bool on) {
  isTrigger_ = on;
  for (b2Fixture* f : fixtures_)
    f->SetSensor(on);
}

void Collider2D::offset(Vec2 value) {
  if (value == offset_) return;
  offset_ = value;
  shapeChanged();
}

void Collider2D::sharedMaterial(std::optional<PhysicsMaterial2D> material) {
  sharedMaterial_ = material;
  refreshMaterial();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  PhysicsWorld::instance().sync();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(toB2(worldPoint))) return true;
  return false;
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (sharedMaterial_) return *sharedMaterial_;
  if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->sharedMaterial())
    return *rb->sharedMaterial();
  return PhysicsMaterial2D{};
}

void Collider2D::refreshMaterial() {
  if (fixtures_.empty()) return;
  PhysicsMaterial2D m = effectiveMaterial();
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // Touching contacts mixed the old values when they began.
  for (b2ContactEdge* ce = host_->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    for (b2Fixture* f : fixtures_)
      if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
        c->ResetFriction();
        c->ResetRestitution();
        break;
      }
  }
}

}  // namespace engine
