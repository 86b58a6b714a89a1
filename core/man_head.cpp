/*
 * Forwards events on the head: a broken joint goes to Man::explode, which has its own guards,
 * while rain is filtered here by two flags.
 */
#include "core/man_head.hpp"

#include "core/constants.hpp"
#include "core/game_controller.hpp"
#include "core/man.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(ManHead);

void ManHead::onJointBreak2D(engine::Joint2D&, float) {
  if (Man* man = engine::findObjectOfType<Man>()) man->explode();
}

void ManHead::onParticleCollision(engine::GameObject& particleSystemObject) {
  if (failed || finish || !particleSystemObject.compareTag(Constants::Tag::Tag_RAIN)) return;
  // Set before the call, since further particles may hit and the level must complete once.
  finish = true;
  if (auto* controller = engine::findObjectOfType<GameController>()) controller->onLevelComplete();
  SoundManager::Instance()->playSound(SoundManager::Sound::rain);
}
