/*
 * Shows the star count that unlocks a section, and picks the section itself when the opener named
 * none.
 */
#include "frontend/dialog_star_unlock_tip.hpp"

#include <string>

#include "core/level_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "frontend/dialog_parts.hpp"

SPLASH_COMPONENT(DialogStarUnlockTip)
    .base<Dialog>()
    .field("unlockStar", &DialogStarUnlockTip::unlockStar)
    .field("sectionIndex", &DialogStarUnlockTip::sectionIndex);

void DialogStarUnlockTip::start() {
  Dialog::start();
  // If play would continue in section 2, the tip reports section 3.
  if (sectionIndex == -1) sectionIndex = LevelManager::getContinueSectionIndex() + 1;
  dialog_parts::setText(unlockStar,
                        std::to_string(LevelManager::getSection(sectionIndex).unlockStarCount));
}
