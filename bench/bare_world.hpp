#pragma once

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// How a world stood when Box2D had just stepped it: every body's pose and every proxy's box.
class SteppedWorld {
 public:
  explicit SteppedWorld(const b2World& world);

  struct Pose {
    b2Vec2 position;
    float angle;
  };
  const Pose* poseOf(const b2Body& body) const;
  const b2AABB* boxOf(const b2Fixture& fixture, int child) const;

 private:
  std::unordered_map<const b2Body*, Pose> poses_;
  std::map<std::pair<const b2Fixture*, int>, b2AABB> boxes_;
};

// A plain Box2D world holding a copy of another world's bodies, fixtures and joints, with no
// engine around it: what the same simulation costs on its own.
class BareWorld {
 public:
  // Copies the world as it stands; contacts are found at once and take over the source's
  // accumulated impulses, so the next step does the same work as the source's next step.
  // Given how the source's last step left it, the bodies that jumped since (a piece a
  // behaviour turns, one dragged by hand) start where that step left them and make the same
  // jump in step(), as a program on bare Box2D has to: the jump's work is the simulation's.
  explicit BareWorld(const b2World& source, const SteppedWorld* lastStep = nullptr);

  // The jumps, then the step.
  void step(float dt, int velocityIterations, int positionIterations);
  int jumps() const { return static_cast<int>(jumps_.size()); }

  // The nearest solid (non-sensor) shape on the segment, as a particle's path asks the world;
  // false when there is none.
  bool castSolid(b2Vec2 from, b2Vec2 to) const;

  int bodyCount() const { return world_->GetBodyCount(); }
  int jointCount() const { return world_->GetJointCount(); }
  int contactCount() const { return world_->GetContactCount(); }
  // Joints of kinds the copy does not know (left out of the copy).
  int skippedJoints() const { return skippedJoints_; }

 private:
  struct Jump {
    b2Body* body;
    SteppedWorld::Pose to;
  };
  std::unique_ptr<b2World> world_;
  std::vector<Jump> jumps_;
  int skippedJoints_ = 0;
};
