/*
 * Plays a sound once when a released spring has stretched out. start looks up the joint and the
 * body, and update measures the distance between the two connected objects until soundPlayed is
 * set.
 */
#include "core/props/spring_sound.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(SpringSound);

void SpringSound::start() {
  sj = getComponent<engine::SpringJoint2D>();
  mine = getComponent<engine::Rigidbody2D>();
  if (!sj || !sj->connectedBody())
    engine::Log::warning("props", "SpringSound on " + gameObject().path() +
                                      ": no spring joint with a connected body; it stays silent");
}

void SpringSound::update() {
  if (soundPlayed || !mine || !sj || !sj->connectedBody()) return;
  // A body that is not dynamic is not measured, so a spring held in place stays silent even if it
  // is already at its rest length.
  if (mine->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  float apart = engine::Vec2::distance(transform().position().xy(),
                                       sj->connectedBody()->transform().position().xy());
  if (apart >= sj->distance()) {
    soundPlayed = true;
    SoundManager::Instance()->playSound(SoundManager::Sound::spring);
  }
}
