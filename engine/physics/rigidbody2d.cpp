#include "engine/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {
constexpr float kMinMass = 0.0001f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (registered_) PhysicsWorld::instance().remove(*this);
}

void Rigidbody2D::onAttached() {
  PhysicsWorld::instance().add(*this);
  registered_ = true;
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(toB2(type));
  body_->SetAwake(true);
  applyMass();
}

void Rigidbody2D::mass(float kilograms) {
  if (!(kilograms >= kMinMass)) {
    Log::warning("physics", "Rigidbody2D on '" + gameObject().path() + "': mass " +
                                std::to_string(kilograms) + " is too small; using " +
                                std::to_string(kMinMass));
    kilograms = kMinMass;
  }
  mass_ = kilograms;
  applyMass();
}

void Rigidbody2D::gravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);
}

void Rigidbody2D::drag(float linearDrag) {
  drag_ = linearDrag;
  if (body_) body_->SetLinearDamping(linearDrag);
}

void Rigidbody2D::angularDrag(float value) {
  angularDrag_ = value;
  if (body_) body_->SetAngularDamping(value);
}

void Rigidbody2D::simulated(bool on) {
  simulated_ = on;
  PhysicsWorld::settingsChanged();
}

void Rigidbody2D::freezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  applyMass();
}

Vec2 Rigidbody2D::velocity() const {
  return body_ ? toVec(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::velocity(Vec2 value) {
  velocity_ = value;
  if (body_) body_->SetLinearVelocity(toB2(value));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::sharedMaterial(std::optional<PhysicsMaterial2D> material) {
  sharedMaterial_ = material;
  PhysicsWorld::instance().materialChanged(*this);
}

// A transform moved by hand since the last step wins: the body follows it at the next one.
Vec2 Rigidbody2D::position() const {
  Vec2 p = transform().position().xy();
  return body_ && p == syncedPosition_ ? toVec(body_->GetPosition()) : p;
}

float Rigidbody2D::rotation() const {
  float r = transform().rotation();
  return body_ && r == syncedRotation_ ? body_->GetAngle() * kRad2Deg : r;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? toVec(body_->GetWorldCenter()) : position();
}

bool Rigidbody2D::isAwake() const {
  return body_ && body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  PendingPush push{.force = force, .mode = mode};
  if (body_ && !massDirty_) {
    applyPush(push);
  } else {
    pending_.push_back(push);
    PhysicsWorld::settingsChanged();
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
  PendingPush push{.force = force, .point = worldPosition, .atPoint = true, .mode = mode};
  if (body_ && !massDirty_) {
    applyPush(push);
  } else {
    pending_.push_back(push);
    PhysicsWorld::settingsChanged();
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  PendingPush push{.torque = torque, .mode = mode};
  if (body_ && !massDirty_) {
    applyPush(push);
  } else {
    pending_.push_back(push);
    PhysicsWorld::settingsChanged();
  }
}

void Rigidbody2D::applyPush(const PendingPush& push) {
  b2Vec2 f = toB2(push.force);
  b2Vec2 at = push.atPoint ? toB2(push.point) : body_->GetWorldCenter();
  if (push.mode == ForceMode2D::Impulse) {
    if (push.force != Vec2{}) body_->ApplyLinearImpulse(f, at, true);
    if (push.torque != 0) body_->ApplyAngularImpulse(push.torque, true);
  } else {
    if (push.force != Vec2{}) body_->ApplyForce(f, at, true);
    if (push.torque != 0) body_->ApplyTorque(push.torque, true);
  }
}

void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The shapes give the centre and the spread of the mass; the mass itself is ours.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  float centre = b2Dot(data.center, data.center);
  float shapeInertia = data.I - data.mass * centre;
  bool hasArea = body_->GetFixtureList() && shapeInertia > 0;
  float inertia = hasArea ? shapeInertia * (mass_ / data.mass)
                          : mass_ / 6.0f;  // no area (no shapes, or edges): a unit square's
  data.mass = mass_;
  data.I = inertia + mass_ * centre;
  body_->SetMassData(&data);
}

}  // namespace engine
