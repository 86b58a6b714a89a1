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
    BodyRecord& record = recordOf(*rb);
    b2Body* body = record.body;
    if (!body || body->GetType() == b2_staticBody) continue;
    // Asleep and untouched since its pose was last written: the pose written would be the same.
    if (!body->IsAwake() && rb->transform().version() == record.syncedVersion) continue;
    Vec2 p = toVec(body->GetPosition());
    float r = body->GetAngle() * kRad2Deg;
    Transform& t = rb->transform();
    Transform::Placed placed = t.worldPose(p, r);
    record.syncedVersion = placed.version;
    record.syncedPosition = placed.position;
    record.syncedRotation = placed.rotation;
  }
}

}  // namespace engine
