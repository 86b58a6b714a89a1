/*
 * Destroys the balloon when it hits an object with the thorn tag, starting the sound just before;
 * any other collision, or one without an object, changes nothing.
 */
#include "core/props/balloon.hpp"

#include "core/constants.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/physics_types.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(Balloon);

void Balloon::onCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other || !other->compareTag(Constants::Tag::Tag_Thorn)) return;
  SoundManager::Instance()->playSound(SoundManager::Sound::ballon);
  engine::destroy(gameObject());
}
