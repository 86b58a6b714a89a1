#include "core/switch.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(Switch)
    .field("particles", &Switch::particles)
    .field("switchObjs", &Switch::switchObjs);

void Switch::onTriggerEnter2D(engine::Collider2D&) {
  // Several colliders may enter in the same step, before the removal takes effect.
  if (fired_) return;
  fired_ = true;
  for (auto& block : switchObjs)
    if (block) block->dismiss();
  SoundManager::Instance()->playSound(SoundManager::Sound::Switch);
  if (particles) engine::SceneFiles::instantiate(particles.path, transform().position(), 0);
  engine::destroy(gameObject());
}
