/*
 * Keeps a body's settings in fields and passes them on to the Box2D body while one exists, so
 * setters work with or without a simulated body. The handle taken when the component is attached
 * leads to the physics world's record, and the Box2D body is looked up through it on every use
 * rather than kept as a pointer. Velocities come from the live body, with the fields as fallback,
 * while forces, materials and the simulated flag go through PhysicsWorld.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/body_motion.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {
constexpr float kMinMass = 0.0001f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // A component that was never attached has an empty handle and no record to remove.
  if (sim_) PhysicsWorld::instance().remove(*this);
}

void Rigidbody2D::onAttached() {
  sim_ = PhysicsWorld::instance().add(*this);
}

b2Body* Rigidbody2D::simBody() const {
  const BodyRecord* record = PhysicsWorld::instance().bodyRecord(sim_);
  return record ? record->body : nullptr;
}

void Rigidbody2D::settleMass() {
  if (b2Body* body = simBody()) applyMass(*body, mass_);
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
  bodyType_ = type;
  b2Body* body = simBody();
  if (!body) return;
  body->SetType(toB2(type));
  body->SetAwake(true);
  // Box2D works out the mass from the fixtures again when the type changes, so the chosen mass has
  // to be applied after SetType.
  applyMass(*body, mass_);
}

void Rigidbody2D::mass(float kilograms) {
  // The negated comparison also catches NaN, which a plain "less than" test would let through to
  // Box2D.
  if (!(kilograms >= kMinMass)) {
    Log::warning("physics", "Rigidbody2D on '" + gameObject().path() + "': mass " +
                                std::to_string(kilograms) + " is too small; using " +
                                std::to_string(kMinMass));
    kilograms = kMinMass;
  }
  mass_ = kilograms;
  settleMass();
}

void Rigidbody2D::gravityScale(float scale) {
  gravityScale_ = scale;
  b2Body* body = simBody();
  if (!body) return;
  body->SetGravityScale(scale);
  // Box2D does not integrate sleeping bodies, so without waking it a resting body would ignore the
  // new gravity.
  body->SetAwake(true);
}

void Rigidbody2D::drag(float linearDrag) {
  drag_ = linearDrag;
  if (b2Body* body = simBody()) body->SetLinearDamping(linearDrag);
}

void Rigidbody2D::angularDrag(float value) {
  angularDrag_ = value;
  if (b2Body* body = simBody()) body->SetAngularDamping(value);
}

void Rigidbody2D::simulated(bool on) {
  simulated_ = on;
  // No body is made or removed here; the next sync does that once it sees that settings changed.
  PhysicsWorld::settingsChanged();
}

void Rigidbody2D::freezeRotation(bool on) {
  freezeRotation_ = on;
  b2Body* body = simBody();
  if (!body) return;
  body->SetFixedRotation(on);
  // SetFixedRotation resets the mass data as well, so the mass is applied once more.
  applyMass(*body, mass_);
}

Vec2 Rigidbody2D::velocity() const {
  b2Body* body = simBody();
  return body ? toVec(body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::velocity(Vec2 value) {
  velocity_ = value;
  if (b2Body* body = simBody()) body->SetLinearVelocity(toB2(value));
}

float Rigidbody2D::angularVelocity() const {
  b2Body* body = simBody();
  return body ? body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (b2Body* body = simBody()) body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::sharedMaterial(std::optional<PhysicsMaterial2D> material) {
  sharedMaterial_ = material;
  PhysicsWorld::instance().materialChanged(*this);
}

// A transform moved by hand since the last step wins: the body follows it at the next one.
Vec2 Rigidbody2D::position() const {
  Vec2 p = transform().position().xy();
  const BodyRecord* record = PhysicsWorld::instance().bodyRecord(sim_);
  // Equality with the synced position means nobody moved the transform since the last write-back,
  // so the body answers. Written as (2, 3) and still there, the body's position is returned; moved
  // by hand to (5, 3), the transform's is.
  return record && record->body && p == record->syncedPosition ? toVec(record->body->GetPosition())
                                                               : p;
}

float Rigidbody2D::rotation() const {
  float r = transform().rotation();
  const BodyRecord* record = PhysicsWorld::instance().bodyRecord(sim_);
  return record && record->body && r == record->syncedRotation ? record->body->GetAngle() * kRad2Deg
                                                               : r;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  b2Body* body = simBody();
  return body ? toVec(body->GetWorldCenter()) : position();
}

bool Rigidbody2D::isAwake() const {
  b2Body* body = simBody();
  return body && body->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (b2Body* body = simBody()) body->SetAwake(true);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  PhysicsWorld::instance().push(sim_, PendingPush{.force = force, .mode = mode});
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
  PhysicsWorld::instance().push(
      sim_, PendingPush{.force = force, .point = worldPosition, .atPoint = true, .mode = mode});
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  PhysicsWorld::instance().push(sim_, PendingPush{.torque = torque, .mode = mode});
}

}  // namespace engine
