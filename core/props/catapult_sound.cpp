/*
 * Polls the arm's body on each update until one swing passes the test, then soundPlayed ends the
 * checks.
 */
#include "core/props/catapult_sound.hpp"

#include "engine/io/component_registry.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(CatapultSound).field("soundSpeed", &CatapultSound::soundSpeed);

void CatapultSound::start() {
  mine = getComponent<engine::Rigidbody2D>();
}

void CatapultSound::update() {
  if (soundPlayed || !mine) return;
  engine::Vec2 v = mine->velocity();
  // The speed is the length of the whole vector: with soundSpeed 5, a velocity of (4, 3) plays the
  // sound, while (5, 0) does not because it is not rising.
  if (v.y > 0 && v.length() >= soundSpeed) {
    soundPlayed = true;
    SoundManager::Instance()->playSound(SoundManager::Sound::Catapult);
  }
}
