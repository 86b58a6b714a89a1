#include "engine/object/transform.hpp"

#include "engine/object/game_object.hpp"

namespace engine {

namespace {
const Transform* parentOf(const Transform& t) {
  GameObject* p = t.gameObject().parent();
  return p ? &p->transform() : nullptr;
}
}  // namespace

void Transform::touched() {
  ++version_;
}

unsigned Transform::version() const {
  const Transform* p = parentOf(*this);
  return version_ + (p ? p->version() : 0);
}

void Transform::localPosition(Vec3 p) {
  localPosition_ = p;
  touched();
}

void Transform::localRotation(float degrees) {
  localRotation_ = degrees;
  touched();
}

void Transform::localScale(Vec2 s) {
  localScale_ = s;
  touched();
}

Vec3 Transform::position() const {
  const Transform* p = parentOf(*this);
  if (!p) return localPosition_;
  return Vec3(p->transformPoint(localPosition_.xy()), p->position().z + localPosition_.z);
}

void Transform::position(Vec3 world) {
  const Transform* p = parentOf(*this);
  if (!p) {
    localPosition(world);
    return;
  }
  localPosition(Vec3(p->inverseTransformPoint(world.xy()), world.z - p->position().z));
}

float Transform::rotation() const {
  const Transform* p = parentOf(*this);
  return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::rotation(float worldDegrees) {
  const Transform* p = parentOf(*this);
  localRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
  const Transform* p = parentOf(*this);
  if (!p) return localScale_;
  Vec2 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y};
}

Vec2 Transform::transformPoint(Vec2 local) const {
  Vec2 s = lossyScale();
  return position().xy() + Vec2{local.x * s.x, local.y * s.y}.rotated(rotation());
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  Vec2 s = lossyScale();
  Vec2 d = (world - position().xy()).rotated(-rotation());
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

}  // namespace engine
