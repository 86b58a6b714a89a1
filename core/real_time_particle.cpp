/*
 * Steps the particle system by hand with the real time elapsed, but only while the time scale is
 * zero; otherwise it only keeps its clock up to date.
 */
#include "core/real_time_particle.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/time/time.hpp"

SPLASH_COMPONENT(RealTimeParticle);

void RealTimeParticle::awake() {
  _timeAtLastFrame = engine::Time::realtimeSinceStartup();
  _particleSystem = getComponent<engine::ParticleSystem>();
}

void RealTimeParticle::update() {
  double now = engine::Time::realtimeSinceStartup();
  _deltaTime = static_cast<float>(now - _timeAtLastFrame);
  // Stored on every update, paused or not, so the first step of a pause covers one frame and not
  // all the time played before it.
  _timeAtLastFrame = now;
  if (engine::Time::timeScale() != 0 || !_particleSystem) return;
  _particleSystem->simulate(_deltaTime, false, false);
  _particleSystem->play();
}
