// After a step: the bodies' poses go back to their transforms.
#include <box2d/box2d.h>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

void PhysicsWorld::writeBack() {
  index();
  // Parents first, so a parent's move never shifts a child that was already placed.
  for (std::size_t i = 0; i < byDepth_.size(); ++i) {
    Rigidbody2D* rb = byDepth_[i];
    if (!rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
    // Asleep and untouched since its pose was last written: the pose written would be the same.
    if (!rb->body_->IsAwake() && rb->transform().version() == rb->syncedVersion_) continue;
    Vec2 p = toVec(rb->body_->GetPosition());
    float r = rb->body_->GetAngle() * kRad2Deg;
    Transform& t = rb->transform();
    Transform::Placed placed = t.worldPose(p, r);
    rb->syncedVersion_ = placed.version;
    rb->syncedPosition_ = placed.position;
    rb->syncedRotation_ = placed.rotation;
  }
}

}  // namespace engine
