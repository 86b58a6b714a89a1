/*
 * Completes the level when an object with the man's tag enters the trigger, then adds the splash
 * and its sound. Once either flag is set, later entries do nothing.
 */
#include "core/water.hpp"

#include "core/constants.hpp"
#include "core/game_controller.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/collider2d.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(Water).field("particlePrefab", &Water::particlePrefab);

void Water::onTriggerEnter2D(engine::Collider2D& other) {
  if (failed || finish || !other.compareTag(Constants::Tag::Tag_Man)) return;
  finish = true;
  // Read before the completion call, so the splash appears at the point of entry whatever that
  // call does to the figure.
  engine::Vec3 at = other.transform().position();
  if (auto* controller = engine::findObjectOfType<GameController>()) controller->onLevelComplete();
  if (particlePrefab) engine::SceneFiles::instantiate(particlePrefab.path, at, 0);
  SoundManager::Instance()->playSound(SoundManager::Sound::jumpinwater);
}
