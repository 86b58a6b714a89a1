#pragma once

#include <cmath>
#include <cstdint>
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
  // pose a mirror (the physics) worked out itself: the change does not count as a followed
  // move (lastFollowedChange, takeFollowedMoves).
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
  // Marks this pose and its parents' as mirrored elsewhere (the physics bodies mirror
  // theirs). Changes of marked poses also count in lastFollowedChange(), so a follower can
  // tell that nothing it mirrors moved while other objects (a fuse, the HUD) move every frame.
  // A mark lasts as long as the transform; after a move to new parents, call this again.
  void follow();
  static std::uint64_t lastFollowedChange();
  // Marks this pose as placed by the UI layout. Moves of marked poses (their local position,
  // which is what the layout reads) count in lastLaidOutMove(), so the layout can tell that
  // none of its poses moved since its last pass. A mark lasts as long as the transform.
  void markLaidOut() { laidOut_ = true; }
  static std::uint64_t lastLaidOutMove();
  // The stamp of this pose's own last change (its parents' left out): a pose changed after a
  // moment that lastLaidOutMove() or lastFollowedChange() gave has a larger one.
  std::uint64_t ownStamp() const { return version_; }
  // The followed transforms changed since the last call, each once, in the order of their
  // first change, into `into` (emptied first); a new list starts. A freed transform leaves
  // the list.
  static void takeFollowedMoves(std::vector<Transform*>& into);

 private:
  friend class GameObject;
  friend class Scene;
  void touched();
  // After touched(), for a change of the local position.
  void moved();
  // The object moved under another parent (null: none).
  void reparented(Transform* up) {
    up_ = up;
    touched();
    moved();
  }
  std::uint64_t stamp() const;

  struct WorldPose {
    Vec3 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    // cos and sin of rotation, as Vec2::rotated works them out: kept, since every point
    // through this pose needs them, and worked out on first use, since many poses are
    // never used so (a physics body's is written every step, and a headless frame draws
    // nothing through it).
    Vec2 turn() const {
      if (!turnKnown) {
        float r = rotation * kDeg2Rad;
        cos = std::cos(r);
        sin = std::sin(r);
        turnKnown = true;
      }
      return {cos, sin};
    }
    mutable float cos = 1, sin = 0;
    mutable bool turnKnown = false;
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
  // The parent object's transform, kept here: every pose query walks up through it.
  Transform* up_ = nullptr;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  std::uint64_t version_ = 0;
  mutable WorldPose world_;
  mutable std::uint64_t worldStamp_ = 0;
  mutable bool worldKnown_ = false;
  bool followed_ = false;
  bool inFollowedMoves_ = false;
  bool laidOut_ = false;
};

}  // namespace engine
