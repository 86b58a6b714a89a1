/*
 * Shows one cell of the level grid and answers its tap. start reads the number, lock, stars and
 * picture from stored progress once, so progress made later does not repaint the cell. It relies
 * on levelIndex being set beforehand and keeps unlocked for onClick, which either plays the level
 * or opens a tip.
 */
#include "frontend/level_item.hpp"

#include <string>

#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/button.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(LevelItem)
    .field("txt", &LevelItem::txt)
    .field("lockObj", &LevelItem::lockObj)
    .field("starOff", &LevelItem::starOff)
    .field("starOn", &LevelItem::starOn)
    .field("shortCut", &LevelItem::shortCut)
    .field("starItems", &LevelItem::starItems)
    .field("levelIndex", &LevelItem::levelIndex);

void LevelItem::start() {
  const std::int32_t section = LevelManager::sectionIndex();
  const LevelManager::Section& s = LevelManager::getCurrentSection();
  // Numbers run on across sections: with 40 levels in earlier sections, index 0 here is shown as
  // 41.
  const std::int32_t before = LevelManager::getLevelCountBeforeSection(section);
  if (txt)
    txt->text = LocalizationManager::Instance()->getLocalizeString("Level") + " " +
                std::to_string(before + levelIndex + 1);

  // The stored value is the furthest open index, so 7 opens levels 0 to 7.
  unlocked = PrefManager::getUnlockLevel(section) >= levelIndex;
  if (lockObj) lockObj->setActive(!unlocked);
  if (auto* button = getComponent<engine::Button>()) button->onClick.add(this, &LevelItem::onClick);

  const std::int32_t got = PrefManager::getStar(section, levelIndex);
  // Two stars earned light items 0 and 1 and leave the rest on the off sprite.
  for (std::size_t i = 0; i < starItems.size(); ++i)
    if (engine::Image* star = starItems[i].get())
      star->sprite = static_cast<std::int32_t>(i) < got ? starOn : starOff;

  // The range test protects the sceneName lookup below; an index outside it leaves the picture as
  // it was.
  if (shortCut && levelIndex >= 0 && levelIndex < static_cast<std::int32_t>(s.sceneName.size())) {
    const std::string path = kPicturePath + s.name + "/" +
                             std::to_string(s.sceneName[static_cast<std::size_t>(levelIndex)]);
    // Levels without a picture of their own yet show the drawn stand-in.
    engine::SpritePtr picture;
    if (engine::Resources::locate(path, {".png"}))
      picture = engine::Resources::load<engine::Sprite>(path);
    // This covers both a picture that was not found and one that was found but failed to load.
    if (!picture) picture = engine::Resources::load<engine::Sprite>(kPlaceholder);
    shortCut->sprite = picture;
  }
}

void LevelItem::onClick() {
  // The test mode flag from the settings dialog opens a locked level as well.
  if (unlocked || HintHelpter::openEdit) {
    // playGame takes no argument, so the chosen level must be made current first.
    LevelManager::levelIndex(levelIndex);
    LevelManager::playGame();
    return;
  }
  if (DialogController* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(DialogType::levelUnlockTip, DialogShow::REPLACE_CURRENT, "");
  else
    engine::Log::error("level", "no DialogController for the level-unlock tip");
}
