/*
 * Keeps the widgets of the settings dialog in step with the stored sound, music and language
 * choices. start paints them from the stored state and hides store buttons according to the sales
 * channel; after that each tap handler changes one setting and repaints just the widget that shows
 * it. openTestMode stands apart: it counts taps on its own and touches no widget.
 */
#include "frontend/dialog_setting.hpp"

#include "core/hint_helpter.hpp"
#include "core/pref_manager.hpp"
#include "economy/coins.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_parts.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(DialogSetting)
    .base<Dialog>()
    .field("sound", &DialogSetting::sound)
    .field("music", &DialogSetting::music)
    .field("soundOn", &DialogSetting::soundOn)
    .field("soundOff", &DialogSetting::soundOff)
    .field("musicOn", &DialogSetting::musicOn)
    .field("musicOff", &DialogSetting::musicOff)
    .field("restore", &DialogSetting::restore)
    .field("removeAds", &DialogSetting::removeAds)
    .field("language", &DialogSetting::language);
SPLASH_METHOD(DialogSetting, onSound);
SPLASH_METHOD(DialogSetting, onMusic);
SPLASH_METHOD(DialogSetting, onChangeLanguage);
SPLASH_METHOD(DialogSetting, openTestMode);

void DialogSetting::start() {
  Dialog::start();
  dialog_parts::showToggle(sound, PrefManager::isSoundEnable(), soundOn, soundOff);
  dialog_parts::showToggle(music, PrefManager::isBgMusiceEnable(), musicOn, musicOff);
  dialog_parts::setText(language, LocalizationManager::Instance()->getLanguageName());
  // A channel without a case of its own keeps both store buttons as the template has them.
  switch (ChannelController::channel) {
    case ChannelController::CHANNEL_CHINA:
      dialog_parts::setActive(restore, false);
      dialog_parts::setActive(removeAds, false);
      break;
    case ChannelController::CHANNEL_OVERSEA:
      dialog_parts::setActive(restore, false);
      break;
    default:
      break;
  }
}

void DialogSetting::onSound() {
  dialog_parts::flipSound(sound, soundOn, soundOff);
}

void DialogSetting::onMusic() {
  dialog_parts::flipMusic(music, musicOn, musicOff);
}

void DialogSetting::onChangeLanguage() {
  LocalizationManager* localization = LocalizationManager::Instance();
  // The change comes first because the label is read back from the manager; the other way round it
  // would show the name of the language just left.
  localization->changeLanguage();
  dialog_parts::setText(language, localization->getLanguageName());
}

// Hint recording and free coins are for level designers: a player tapping the hidden spot
// in a normal run gets nothing.
void DialogSetting::openTestMode() {
  if (!engine::Application::isDeveloperMode()) return;
  // With kTestModeTaps at 10, taps 1 to 9 return here and the tenth goes on. The count belongs to
  // this dialog object, so a new dialog starts from 0.
  if (++testModeCount < kTestModeTaps) return;
  // LevelItem::onClick reads this flag and then lets locked levels be played too.
  HintHelpter::openEdit = true;
  engine::Log::error("DialogSetting", "open test mode");
  Coins::updateCoin(kTestModeCoins, "Administrator");
}
