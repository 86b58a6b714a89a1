#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/render/particle_system.hpp"

// Keeps a particle system animating in real time while a dialog has stopped game time.
class RealTimeParticle : public engine::Behaviour {
 public:
  double _timeAtLastFrame = 0;
  engine::Ref<engine::ParticleSystem> _particleSystem = {};
  float _deltaTime = 0;

  void awake() override;
  void update() override;
};
