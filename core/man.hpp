#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/tween.hpp"

namespace engine {
class Rigidbody2D;
}
class GameController;

// The ragdoll figure: its fuse is the level's clock, water or rain puts it out, and when it
// burns down (or the head is torn off) the figure explodes.
class Man : public engine::Behaviour {
 public:
  static constexpr float kExplodeForce = 1500;
  static constexpr float kUnbreakable = 1000000;

  engine::Ref<engine::GameObject> head = {};
  engine::Ref<engine::GameObject> link = {};
  engine::Ref<engine::GameObject> lead = {};
  engine::Ref<engine::GameObject> leadEnd = {};
  engine::Ref<engine::GameObject> explodeAnchor = {};
  engine::TemplateRef boomParticlePrefab = {};
  engine::TemplateRef smokeWaterParticle = {};
  engine::Vec3 leadOrgPos = {};
  engine::TweenHandle tweener = {};
  engine::Ref<GameController> controller = {};
  engine::Ref<engine::Rigidbody2D> headRb = {};
  bool hasStartCountdown = false;

  void start() override;

  void startCountdown();
  void onWin();
  void explode();
  void explodeBody();
  void prevendHingeJointBreak();
  bool isInScreen() const;
  bool isMoving() const;

  bool hasWon() const { return won_; }
  bool hasExploded() const { return exploded_; }

 private:
  void burn(float x, float total);

  bool won_ = false;
  bool exploded_ = false;
};
