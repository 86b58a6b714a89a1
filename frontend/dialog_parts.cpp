/*
 * Holds the steps that several dialogs share: filling widgets, the lottery button with its video
 * marker, and the sound and music switches. State lives in PrefManager and RemoteConfig rather
 * than here, so each dialog that calls in sees the same stored flags. Widget references may be
 * unset, and the helpers then skip them. A lottery press goes through pressLottery first, and the
 * caller opens the lottery itself when the answer is true.
 */
#include "frontend/dialog_parts.hpp"

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/button_video.hpp"
#include "economy/remote_config.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "frontend/sound_manager.hpp"

namespace dialog_parts {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

std::string levelTitle() {
  return LocalizationManager::Instance()->getLocalizeStringFormat("LEVEL_dialog_title",
                                                                  LevelManager::getLevelName());
}

std::string starTotal() {
  return std::to_string(LevelManager::totalStarGeted()) + "/" +
         std::to_string(LevelManager::totalStars());
}

bool videoRequired() {
  return PrefManager::isLotteryUsed() && RemoteConfig::Instance()->freePrize_status == 0;
}

void showVideoRequirement(const engine::Ref<engine::GameObject>& adIcon,
                          const engine::Ref<ButtonVideo>& btnVideo) {
  const bool video = videoRequired();
  setActive(adIcon, video);
  if (btnVideo) btnVideo->enabled(video);
}

// A nonzero freePrize_status makes each press free and leaves the used flag alone. With status 0
// the first press stores the flag and answers true; the next finds it set and answers false,
// leaving the opening to the video reward.
bool pressLottery(const engine::Ref<engine::GameObject>& hand,
                  const engine::Ref<engine::GameObject>& adIcon,
                  const engine::Ref<ButtonVideo>& btnVideo) {
  if (RemoteConfig::Instance()->freePrize_status != 0) {
    setActive(hand, false);
    return true;
  }
  if (PrefManager::isLotteryUsed()) return false;
  // Stored before the marker and button change, so a dialog started later gets the same answer
  // from videoRequired.
  PrefManager::setLotteryUsed();
  setActive(adIcon, true);
  if (btnVideo) btnVideo->enabled(true);
  setActive(hand, false);
  return true;
}

void showFirstHand(const engine::Ref<engine::GameObject>& hand) {
  // The flag is shared by the dialogs that call this, so whichever comes first uses up the single
  // showing.
  if (PrefManager::isWinHandShowed()) return;
  setActive(hand, true);
  PrefManager::setWinHandShowed();
}

void openLottery() {
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("ui", "no DialogController in the scene; the lottery is not opened");
    return;
  }
  dialogs->ShowDialog(dialogs->GetDialog(DialogType::lottery, ""), DialogShow::OVER_CURRENT);
}

void loadScene(const std::string& name) {
  SceneAnimCoverManager::Instance()->loadScene(name);
}

void showToggle(const engine::Ref<engine::Image>& image, bool on, const engine::SpritePtr& onSprite,
                const engine::SpritePtr& offSprite) {
  if (image) image->sprite = on ? onSprite : offSprite;
}

void flipSound(const engine::Ref<engine::Image>& image, const engine::SpritePtr& onSprite,
               const engine::SpritePtr& offSprite) {
  // The new value is the opposite of the stored one, not of the sprite shown, so the picture is
  // brought back in line with the setting on each press.
  bool on = !PrefManager::isSoundEnable();
  PrefManager::setSoundEnable(on);
  showToggle(image, on, onSprite, offSprite);
}

void flipMusic(const engine::Ref<engine::Image>& image, const engine::SpritePtr& onSprite,
               const engine::SpritePtr& offSprite) {
  bool on = !PrefManager::isBgMusiceEnable();
  PrefManager::setBgMusiceEnable(on);
  showToggle(image, on, onSprite, offSprite);
  // Music also has to start or stop right away; flipSound only stores its flag and swaps the
  // sprite.
  if (on)
    SoundManager::Instance()->playBg();
  else
    SoundManager::Instance()->stopBg();
}

}  // namespace dialog_parts
