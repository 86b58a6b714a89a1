#pragma once

#include "engine/physics/physics_records.hpp"

class b2Body;

namespace engine {

// Gives a dynamic body the mass it was set to; its shapes give only the centre and the spread.
// Other bodies are left alone.
void applyMass(b2Body& body, float mass);

// Applies a force, impulse or torque to the body at once.
void applyPush(b2Body& body, const PendingPush& push);

}  // namespace engine
