#include "engine/object/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.hpp"
#include "engine/object/transform_watch.hpp"

namespace engine {

namespace {
// Vec2::rotated with the angle's cos and sin already at hand; the same arithmetic.
Vec2 turn(Vec2 v, float c, float s) {
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Vec2 turn(Vec2 v, Vec2 cosSin) {
  return turn(v, cosSin.x, cosSin.y);
}

// One count for all transforms: each change takes a stamp no transform had before, so the
// largest stamp up the parents grows with any change there, whichever object moved.
std::uint64_t lastTouch = 0;
}  // namespace

Transform::~Transform() {
  if (listedIn_) TransformWatch::freed(*this, listedIn_);
}

const Transform* Transform::parentTransform() const {
  const GameObject* up = owner_.parent();
  return up ? &up->transform() : nullptr;
}

Transform* Transform::parentTransform() {
  GameObject* up = owner_.parent();
  return up ? &up->transform() : nullptr;
}

void Transform::touched() {
  version_ = ++lastTouch;
  if (watchers_) TransformWatch::changed(*this, watchers_);
}

void Transform::moved() {
  if (watchers_) TransformWatch::moved(*this, watchers_);
}

std::uint64_t Transform::stamp() const {
  std::uint64_t v = version_;
  for (const Transform* p = parentTransform(); p; p = p->parentTransform())
    if (p->version_ > v) v = p->version_;
  return v;
}

void Transform::localPosition(Vec3 p) {
  localPosition_ = p;
  touched();
  moved();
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
  const WorldPose* up = nullptr;
  return world(up);
}

const Transform::WorldPose& Transform::world(const WorldPose*& up) const {
  // One walk up the parents: a parent's pose, once current, carries their largest stamp.
  const Transform* p = parentTransform();
  up = p ? &p->world() : nullptr;
  std::uint64_t stamp = p ? std::max(version_, p->worldStamp_) : version_;
  if (worldKnown_ && worldStamp_ == stamp) return world_;
  compose(up);
  worldStamp_ = stamp;
  worldKnown_ = true;
  return world_;
}

void Transform::compose(const WorldPose* up) const {
  if (!up) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    Vec2 at =
        up->position.xy() +
        turn(Vec2{localPosition_.x * up->scale.x, localPosition_.y * up->scale.y}, up->turn());
    world_.position = Vec3(at, up->position.z + localPosition_.z);
    world_.rotation = up->rotation + localRotation_;
    world_.scale = {up->scale.x * localScale_.x, up->scale.y * localScale_.y};
  }
}

Vec3 Transform::position() const {
  return world().position;
}

void Transform::position(Vec3 world) {
  const Transform* p = parentTransform();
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
  const Transform* p = parentTransform();
  localRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Transform::Placed Transform::worldPose(Vec2 position, float worldDegrees) {
  const WorldPose* up = nullptr;
  world(up);
  Vec3 now = world_.position;
  bool move = now.xy() != position;
  bool turn = world_.rotation != worldDegrees;
  if (!move && !turn) return {worldStamp_, now.xy(), world_.rotation};
  // The same arithmetic as position() and rotation() one after the other.
  if (move)
    localPosition_ =
        up ? Vec3(inverseThrough(*up, position), now.z - up->position.z) : Vec3(position, now.z);
  if (turn) localRotation_ = up ? worldDegrees - up->rotation : worldDegrees;
  // The simulation's own pose: the watches counting changes do not see it, the mirror has it.
  version_ = ++lastTouch;
  if (move) moved();
  // The new stamp is the newest anywhere, so it is also the largest up the parents.
  compose(up);
  worldStamp_ = version_;
  worldKnown_ = true;
  return {version_, world_.position.xy(), world_.rotation};
}

Transform::Placed Transform::placed() const {
  const WorldPose& w = world();
  // world() leaves worldStamp_ at the largest stamp up the parents: version()'s value.
  return {worldStamp_, w.position.xy(), w.rotation};
}

Vec2 Transform::lossyScale() const {
  return world().scale;
}

Vec2 Transform::transformPoint(Vec2 local) const {
  const WorldPose& w = world();
  Vec2 s = w.scale;
  return w.position.xy() + turn(Vec2{local.x * s.x, local.y * s.y}, w.turn());
}

Vec2 Transform::transformDirection(Vec2 local) const {
  const WorldPose& w = world();
  return turn(local, w.turn());
}

Vec2 Transform::inverseTransformPoint(Vec2 worldPoint) const {
  return inverseThrough(world(), worldPoint);
}

Vec2 Transform::inverseThrough(const WorldPose& w, Vec2 worldPoint) {
  Vec2 s = w.scale;
  // cos(-a) = cos(a) and sin(-a) = -sin(a) exactly, so this is rotated(-rotation).
  Vec2 cosSin = w.turn();
  Vec2 d = turn(worldPoint - w.position.xy(), cosSin.x, -cosSin.y);
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

}  // namespace engine
