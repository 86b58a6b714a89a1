/*
 * Reads the sound preference into the toggle at start and writes it back on each toggle.
 */
#include "frontend/button_toggle_sound.hpp"

#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(ButtonToggleSound).base<ButtonToggle>();

void ButtonToggleSound::start() {
  ButtonToggle::start();
  IsOn(PrefManager::isSoundEnable());
}

void ButtonToggleSound::onToggle() {
  PrefManager::setSoundEnable(isOn);
}
