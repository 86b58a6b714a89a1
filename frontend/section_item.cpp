/*
 * Fills one section tile and handles its click. start reads the section by sectionIndex, which
 * must be set beforehand, and works out unlocked from the player's total stars. onItemClick relies
 * on that stored result: it either selects the section and starts the covered change to the level
 * scene, or prepares and shows the star tip.
 */
#include "frontend/section_item.hpp"

#include <string>

#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/button.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_star_unlock_tip.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/scene_anim_cover_manager.hpp"

SPLASH_COMPONENT(SectionItem)
    .field("title", &SectionItem::title)
    .field("levelIndex", &SectionItem::levelIndex)
    .field("progress", &SectionItem::progress)
    .field("sectionImg", &SectionItem::sectionImg)
    .field("cleared", &SectionItem::cleared)
    .field("lockObj", &SectionItem::lockObj)
    .field("sectionIndex", &SectionItem::sectionIndex);

void SectionItem::start() {
  if (auto* button = getComponent<engine::Button>())
    button->onClick.add(this, &SectionItem::onItemClick);

  const LevelManager::Section& section = LevelManager::getSection(sectionIndex);
  const auto n = static_cast<std::int32_t>(section.sceneName.size());
  if (title) title->text = LocalizationManager::Instance()->getLocalizeString(section.name);
  if (sectionImg)
    sectionImg->sprite = engine::Resources::load<engine::Sprite>(kPicturePath + section.name);

  const std::int32_t before = LevelManager::getLevelCountBeforeSection(sectionIndex);
  // Levels are numbered across sections: with 20 levels before this section and 10 in it, the text
  // is "21-30".
  if (levelIndex) levelIndex->text = std::to_string(before + 1) + "-" + std::to_string(before + n);
  if (progress)
    progress->text = std::to_string(section.starGeted) + "/" + std::to_string(section.totalStars);

  // Compares the stars of all sections together, not this section's own, and is evaluated once per
  // start.
  unlocked = LevelManager::totalStarGeted() >= section.unlockStarCount;
  if (lockObj) lockObj->setActive(!unlocked);
  // An unlock level equal to the number of levels means that the last one is passed.
  if (cleared) cleared->setActive(unlocked && PrefManager::getUnlockLevel(sectionIndex) >= n);
}

void SectionItem::onItemClick() {
  if (unlocked || HintHelpter::openEdit) {
    // Selected before the load is requested, so the level scene finds the right section.
    LevelManager::sectionIndex(sectionIndex);
    SceneAnimCoverManager::Instance()->loadScene("Level");
    return;
  }
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("section", "no DialogController for the star-unlock tip");
    return;
  }
  Dialog* tip = dialogs->GetDialog(DialogType::starUnlockTip, "");
  if (!tip) return;
  // The tip is fetched first and shown afterwards, so that it knows its section before it appears.
  if (auto* starTip = dynamic_cast<DialogStarUnlockTip*>(tip)) starTip->sectionIndex = sectionIndex;
  dialogs->ShowDialog(tip, DialogShow::REPLACE_CURRENT);
}
