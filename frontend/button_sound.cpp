/*
 * Plays the shared button sound when the button is clicked.
 */
#include "frontend/button_sound.hpp"

#include "engine/io/component_registry.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(ButtonSound);

void ButtonSound::OnClick() {
  SoundManager::Instance()->playSound(SoundManager::Sound::button);
}
