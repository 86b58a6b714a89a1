/*
 * Runs the pause menu: resuming closes it, the level and home buttons change the scene, and the
 * two switches flip stored settings through dialog_parts. The switch pictures are set from those
 * settings in start and updated on each press, so no copy of the flags is kept here.
 */
#include "frontend/dialog_pause.hpp"

#include "core/pref_manager.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "frontend/dialog_parts.hpp"

SPLASH_COMPONENT(DialogPause)
    .base<Dialog>()
    .field("title", &DialogPause::title)
    .field("sound", &DialogPause::sound)
    .field("music", &DialogPause::music)
    .field("soundOn", &DialogPause::soundOn)
    .field("soundOff", &DialogPause::soundOff)
    .field("musicOn", &DialogPause::musicOn)
    .field("musicOff", &DialogPause::musicOff);
SPLASH_METHOD(DialogPause, onResume);
SPLASH_METHOD(DialogPause, onLevel);
SPLASH_METHOD(DialogPause, onHome);
SPLASH_METHOD(DialogPause, onSound);
SPLASH_METHOD(DialogPause, onMusic);

void DialogPause::awake() {
  Dialog::awake();
  closeBeforeSceneLoad();
}

void DialogPause::start() {
  Dialog::start();
  dialog_parts::setText(title, dialog_parts::levelTitle());
  // Taken from the stored flags, so the menu opens with the right pictures whatever the template
  // holds.
  dialog_parts::showToggle(sound, PrefManager::isSoundEnable(), soundOn, soundOff);
  dialog_parts::showToggle(music, PrefManager::isBgMusiceEnable(), musicOn, musicOff);
}

void DialogPause::onResume() {
  Close();
}

// Without the hide animation the close that the scene change brings destroys the dialog at
// once, before the next scene is in.
void DialogPause::onLevel() {
  hidingAnimation = {};
  dialog_parts::loadScene("Level");
}

void DialogPause::onHome() {
  // Has to be cleared before loadScene, as in onLevel, so that the close finds no animation to
  // wait for.
  hidingAnimation = {};
  dialog_parts::loadScene("Home");
}

void DialogPause::onSound() {
  // The dialog's own sprites go along because the shared helper knows only the flag, not how this
  // menu draws it.
  dialog_parts::flipSound(sound, soundOn, soundOff);
}

void DialogPause::onMusic() {
  dialog_parts::flipMusic(music, musicOn, musicOff);
}
