#pragma once

#include <box2d/box2d.h>

#include <memory>

// A plain Box2D world holding a copy of another world's bodies, fixtures and joints, with no
// engine around it: what the same simulation costs on its own.
class BareWorld {
 public:
  // Copies the world as it stands; contacts are found at once and take over the source's
  // accumulated impulses, so the next step does the same work as the source's next step.
  explicit BareWorld(const b2World& source);

  void step(float dt, int velocityIterations, int positionIterations);

  int bodyCount() const { return world_->GetBodyCount(); }
  int jointCount() const { return world_->GetJointCount(); }
  int contactCount() const { return world_->GetContactCount(); }
  // Joints of kinds the copy does not know (left out of the copy).
  int skippedJoints() const { return skippedJoints_; }

 private:
  std::unique_ptr<b2World> world_;
  int skippedJoints_ = 0;
};
