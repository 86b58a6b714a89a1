/*
 * Sets a dynamic body's mass while keeping the centre and spread its fixtures give, and applies a
 * stored push to a body.
 */
#include "engine/physics/body_motion.hpp"

#include <box2d/box2d.h>

#include "engine/physics/b2_convert.hpp"

namespace engine {

void applyMass(b2Body& body, float mass) {
  if (body.GetType() != b2_dynamicBody) return;
  body.ResetMassData();
  b2MassData data;
  body.GetMassData(&data);
  float centre = b2Dot(data.center, data.center);
  float shapeInertia = data.I - data.mass * centre;
  bool hasArea = body.GetFixtureList() && shapeInertia > 0;
  float inertia = hasArea ? shapeInertia * (mass / data.mass)
                          : mass / 6.0f;  // no area (no shapes, or edges): a unit square's
  data.mass = mass;
  data.I = inertia + mass * centre;
  body.SetMassData(&data);
}

void applyPush(b2Body& body, const PendingPush& push) {
  b2Vec2 f = toB2(push.force);
  b2Vec2 at = push.atPoint ? toB2(push.point) : body.GetWorldCenter();
  if (push.mode == ForceMode2D::Impulse) {
    // The true wakes a sleeping body, so a zero push is skipped and leaves it asleep.
    if (push.force != Vec2{}) body.ApplyLinearImpulse(f, at, true);
    if (push.torque != 0) body.ApplyAngularImpulse(push.torque, true);
  } else {
    if (push.force != Vec2{}) body.ApplyForce(f, at, true);
    if (push.torque != 0) body.ApplyTorque(push.torque, true);
  }
}

}  // namespace engine
