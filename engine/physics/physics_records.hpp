#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/sim_records.hpp"

class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Rigidbody2D;

// A force, impulse or torque for a body, kept while it cannot act yet.
struct PendingPush {
  Vec2 force{};
  Vec2 point{};
  float torque = 0;
  bool atPoint = false;
  ForceMode2D mode = ForceMode2D::Force;
};

// What the physics world keeps of a body component it simulates.
struct BodyRecord {
  Rigidbody2D* component = nullptr;
  b2Body* body = nullptr;
  // The shapes changed since the mass was last given to the simulated body.
  bool massDirty = false;
  // The transform's pose as last written or read by the physics; a difference means the
  // object was moved by hand and the body has to follow.
  Vec2 syncedPosition{};
  float syncedRotation = 0;
  // Transform::version() when the pose above was taken; unchanged means nothing moved.
  std::uint64_t syncedVersion = 0;
  // Pushes given before the body existed (or while its mass was not settled).
  std::vector<PendingPush> pending;
};

// What the physics world keeps of a collider component it simulates.
struct ColliderRecord {
  b2Body* host = nullptr;     // body the fixtures are on
  b2Body* ownBody = nullptr;  // static body made for a collider without a Rigidbody2D
  // The record of the Rigidbody2D whose body the fixtures are on (empty on an own body).
  SimHandle hostBody;
  std::vector<b2Fixture*> fixtures;
  bool shapeDirty = true;
  // Local poses between this object and its body's object when the shapes were made.
  std::vector<float> placement;
  Vec2 syncedPosition{};
  float syncedRotation = 0;
  // Transform::version() at the last sync: unchanged, neither the pose nor the placement moved.
  std::uint64_t syncedVersion = 0;
  // The Rigidbody2D found on the object or a parent, good while the scenes did not change.
  UntilScenesChange<Rigidbody2D*> foundBody;
  // The touch hooks the object's behaviours define (Behaviour::Hook bits), kept the same way.
  UntilScenesChange<std::uint16_t> listeners;
};

// What the physics world keeps of a joint component it simulates.
struct JointRecord {
  b2Joint* joint = nullptr;
  // A setting changed that needs a new simulated joint.
  bool dirty = true;
  // Set once a connected body was seen: its loss then stops the joint instead of pinning the
  // object to the world.
  bool connectedToBody = false;
  bool warned = false;
  bool broken = false;
  // The object's own body, looked up again only after the scenes changed.
  UntilScenesChange<Rigidbody2D*> ownBody;
};

}  // namespace engine
