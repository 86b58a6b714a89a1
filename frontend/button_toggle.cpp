/*
 * Flips isOn on a click, redraws the sprite and then calls the onToggle hook. IsOn(value) redraws
 * but skips the hook, so a subclass can load a saved state without reacting to it.
 */
#include "frontend/button_toggle.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(ButtonToggle)
    .field("on", &ButtonToggle::on)
    .field("off", &ButtonToggle::off)
    .field("isOn", &ButtonToggle::isOn);

void ButtonToggle::start() {
  ButtonBase::start();
  img = getComponent<engine::Image>();
}

void ButtonToggle::IsOn(bool value) {
  isOn = value;
  UpdateButtons();
}

void ButtonToggle::OnClick() {
  Toggle();
}

void ButtonToggle::Toggle() {
  isOn = !isOn;
  UpdateButtons();
  onToggle();
}

void ButtonToggle::UpdateButtons() {
  if (engine::Image* image = img.get()) image->sprite = isOn ? on : off;
}
