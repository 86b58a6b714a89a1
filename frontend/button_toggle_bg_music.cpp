/*
 * Loads the music preference into the toggle at start and, on each toggle, saves it and starts or
 * stops the music.
 */
#include "frontend/button_toggle_bg_music.hpp"

#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(ButtonToggleBgMusic).base<ButtonToggle>();

void ButtonToggleBgMusic::start() {
  ButtonToggle::start();
  // Comes after the base start, which finds the image that IsOn redraws.
  IsOn(PrefManager::isBgMusiceEnable());
}

void ButtonToggleBgMusic::onToggle() {
  PrefManager::setBgMusiceEnable(isOn);
  if (isOn)
    SoundManager::Instance()->playBg();
  else
    SoundManager::Instance()->stopBg();
}
