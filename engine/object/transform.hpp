#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class GameObject;

// Local pose of an object relative to its parent, with world accessors. 2D: rotation is in
// degrees about the view axis, z only orders drawing.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return localPosition_; }
  void localPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void localRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void localScale(Vec2 s);

  Vec3 position() const;
  void position(Vec3 world);
  void position(Vec2 world) { position(Vec3(world, position().z)); }
  float rotation() const;
  void rotation(float worldDegrees);
  // Both at once, with one change (world z kept); nothing changes when both already match.
  // Answers version() afterwards and the world pose as it now stands (the local values
  // composed again, which may differ from the one asked for in the last bits). Meant for the
  // pose a mirror (the physics) worked out itself: watches counting changes do not see it
  // (TransformWatch::Counts::changes), those counting moves do.
  struct Placed {
    std::uint64_t version;
    Vec2 position;
    float rotation;
  };
  Placed worldPose(Vec2 position, float worldDegrees);
  // version(), position().xy() and rotation() with one walk up the parents.
  Placed placed() const;
  Vec2 lossyScale() const;

  // World <-> local conversions through this object's pose.
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;
  Vec2 transformDirection(Vec2 local) const;
  Vec2 right() const { return transformDirection({1, 0}); }
  Vec2 up() const { return transformDirection({0, 1}); }

  void translate(Vec3 delta) { position(position() + delta); }
  void rotate(float degrees) { localRotation(localRotation_ + degrees); }

  GameObject& gameObject() const { return owner_; }
  // Bumped on every change of this pose or a parent's (reparenting included), so followers
  // can tell it moved: a stored value that still matches means the world pose is the same.
  // The largest change stamp up the parents; 64 bits, so it never comes round again.
  std::uint64_t version() const { return stamp(); }
  // The stamp of this pose's own last change (its parents' left out): a pose changed after a
  // moment that a TransformWatch gave has a larger one.
  std::uint64_t ownStamp() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TransformWatch;
  void touched();
  // After touched(), for a change of the local position.
  void moved();
  // The object moved under another parent (or none).
  void reparented() {
    touched();
    moved();
  }
  const Transform* parentTransform() const;
  Transform* parentTransform();
  std::uint64_t stamp() const;

  struct WorldPose {
    Vec3 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    // cos and sin of rotation, as Vec2::rotated works them out. Kept for the rotation they
    // were worked out for: a parent's children ask for them again and again.
    Vec2 turn() const {
      if (!(turnFor_ == rotation)) {
        float r = rotation * kDeg2Rad;
        turn_ = {std::cos(r), std::sin(r)};
        turnFor_ = rotation;
      }
      return turn_;
    }
    // The kept cos and sin, and the rotation they belong to (not a number: none yet).
    mutable float turnFor_ = std::numeric_limits<float>::quiet_NaN();
    mutable Vec2 turn_{1, 0};
  };
  // The world pose, worked out again only when this pose or a parent's changed; deep
  // hierarchies otherwise walk up their parents several times for every query.
  const WorldPose& world() const;
  // The same, with the parent's world pose (null: no parent) into `up`.
  const WorldPose& world(const WorldPose*& up) const;
  // world_ from the parent's world pose (null: no parent).
  void compose(const WorldPose* up) const;
  static Vec2 inverseThrough(const WorldPose& pose, Vec2 worldPoint);

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  std::uint64_t version_ = 0;
  mutable WorldPose world_;
  mutable std::uint64_t worldStamp_ = 0;
  mutable bool worldKnown_ = false;
  // Bits of the TransformWatches that watch this pose, and of those listing it as changed.
  std::uint8_t watchers_ = 0;
  std::uint8_t listedIn_ = 0;
};

}  // namespace engine
