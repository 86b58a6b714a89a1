#pragma once

#include "engine/object/behaviour.hpp"

// On the figure's head: rain on it completes the level, a torn head joint blows the figure up.
class ManHead : public engine::Behaviour {
 public:
  bool failed = false;
  bool finish = false;

  void onFail() { failed = true; }
  void onJointBreak2D(engine::Joint2D& joint, float reactionForce) override;
  void onParticleCollision(engine::GameObject& particleSystemObject) override;
};
