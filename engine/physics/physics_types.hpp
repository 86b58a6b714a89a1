#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/object.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// Values match the usual editor numbering so scene files may give either the name or the number.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Surface of a collider or of every collider of a body.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  bool operator==(const PhysicsMaterial2D&) const = default;
};

// One point of a contact as seen from the object receiving the call-back: the normal points
// from the other collider towards this one.
struct ContactPoint2D {
  Vec2 point{};
  Vec2 normal{};
  float normalImpulse = 0;
  float tangentImpulse = 0;
  float separation = 0;
};

// A collision as seen from one of its two objects. collider is the other object's collider,
// otherCollider the receiver's own (the names follow the common engine convention).
struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Rigidbody2D> otherRigidbody;
  // Velocity of the other body relative to the receiver's at the first touch.
  Vec2 relativeVelocity{};
  // Empty for collision exit.
  std::vector<ContactPoint2D> contacts;

  std::size_t contactCount() const { return contacts.size(); }
  const ContactPoint2D& getContact(std::size_t index) const { return contacts.at(index); }
  // The other object; nullptr once it has been freed.
  GameObject* gameObject() const;
  Transform* transform() const;
};

struct JointMotor2D {
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;
  bool operator==(const JointMotor2D&) const = default;
};

struct JointAngleLimits2D {
  float min = 0;  // degrees, relative to the pose when the joint was made
  float max = 359;
  bool operator==(const JointAngleLimits2D&) const = default;
};

}  // namespace engine
