#include "engine/object/transform.hpp"

#include "engine/object/game_object.hpp"

namespace engine {

namespace {
const Transform* parentOf(const Transform& t) {
  GameObject* p = t.gameObject().parent();
  return p ? &p->transform() : nullptr;
}

// One count for all transforms: each change takes a stamp no transform had before, so the
// largest stamp up the parents grows with any change there, whichever object moved.
std::uint64_t lastTouch = 0;
}  // namespace

void Transform::touched() {
  version_ = ++lastTouch;
}

std::uint64_t Transform::stamp() const {
  std::uint64_t v = version_;
  for (const Transform* p = parentOf(*this); p; p = parentOf(*p))
    if (p->version_ > v) v = p->version_;
  return v;
}

unsigned Transform::version() const {
  return static_cast<unsigned>(stamp());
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

const Transform::WorldPose& Transform::world() const {
  std::uint64_t v = stamp();
  if (worldKnown_ && worldStamp_ == v) return world_;
  const Transform* p = parentOf(*this);
  if (!p) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const WorldPose& up = p->world();
    Vec2 at =
        up.position.xy() +
        Vec2{localPosition_.x * up.scale.x, localPosition_.y * up.scale.y}.rotated(up.rotation);
    world_.position = Vec3(at, up.position.z + localPosition_.z);
    world_.rotation = up.rotation + localRotation_;
    world_.scale = {up.scale.x * localScale_.x, up.scale.y * localScale_.y};
  }
  worldStamp_ = v;
  worldKnown_ = true;
  return world_;
}

Vec3 Transform::position() const {
  return world().position;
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
  return world().rotation;
}

void Transform::rotation(float worldDegrees) {
  const Transform* p = parentOf(*this);
  localRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
  return world().scale;
}

Vec2 Transform::transformPoint(Vec2 local) const {
  const WorldPose& w = world();
  Vec2 s = w.scale;
  return w.position.xy() + Vec2{local.x * s.x, local.y * s.y}.rotated(w.rotation);
}

Vec2 Transform::inverseTransformPoint(Vec2 worldPoint) const {
  const WorldPose& w = world();
  Vec2 s = w.scale;
  Vec2 d = (worldPoint - w.position.xy()).rotated(-w.rotation);
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

}  // namespace engine
