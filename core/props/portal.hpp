#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"

class Man;

// One of a pair of portals: what enters its trigger comes out at the pair, its velocity
// turned by the angle between the two. The figure is sent once and then ignored by both
// portals for a second, so it is not bounced straight back.
class Portal : public engine::Behaviour {
 public:
  static constexpr float kManCoolDown = 1;  // seconds of game time

  engine::Ref<Portal> pair = {};
  engine::Vec3 offset = {};  // where objects come out, relative to this portal
  bool manTransformed = false;

  void changeVelocity(engine::Rigidbody2D& rb) const;
  // v turned counter-clockwise by angle degrees.
  static engine::Vec2 RotationMatrix(engine::Vec2 v, float angle);
  // The first of t and its parents that carries the figure.
  static Man* getMan(engine::Transform& t);

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine clearPairLater();
};
