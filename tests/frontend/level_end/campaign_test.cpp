/*
 * Plays the whole catalogue as one unbroken run of two-star wins and checks it against the unlock
 * thresholds. For each section the test compares the star threshold with the stars stored so far,
 * then selects each level, stores its win through a DialogWin and rereads the list of unlocked
 * skins. Progress gathers in PrefManager and LevelManager, so the order matters: each check counts
 * on the wins before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/man_config.hpp"
#include "economy/man_style_manager.hpp"
#include "economy/man_unlock_tip_manager.hpp"
#include "engine/object/game_object.hpp"
#include "frontend/dialog_win.hpp"
#include "tests/support/catalogue_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class Campaign : public testing_support::CatalogueTest {};

bool unlocked(const std::string& id) {
  auto all = PrefManager::getUnlockedMan();
  return std::find(all.begin(), all.end(), id) != all.end();
}

// A player who wins every level of the shipped catalogue in order, each with two stars only,
// finds every section open when it comes, and earns every skin that passed levels unlock, each
// at its count.
TEST_F(Campaign, ATwoStarPlayerOpensEverySectionAndEarnsEveryLevelSkin) {
  engine::createObject("Skins").addComponent<ManUnlockTipManager>();
  engine::Ref<DialogWin> win = engine::createObject("Win").addComponent<DialogWin>();
  ASSERT_TRUE(win);
  const std::vector<ManConfig> levelSkins =
      ManStyleManager::instance().getMansByType(ManConfig::TYPE_LEVEL);
  ASSERT_FALSE(levelSkins.empty());

  std::int32_t passed = 0;
  for (std::int32_t s = 0; s < LevelManager::getSectionCount(); ++s) {
    const auto& section = LevelManager::getSection(s);
    SCOPED_TRACE(section.name);
    // Compared before a level of this section is won, so its own stars cannot help to open it.
    EXPECT_LE(section.unlockStarCount, LevelManager::totalStarGeted()) << "still locked";
    LevelManager::sectionIndex(s);
    for (std::size_t l = 0; l < section.sceneName.size(); ++l) {
      LevelManager::levelIndex(static_cast<std::int32_t>(l));
      win->starCount = 2;
      win->storeProgress();
      ++passed;
      ASSERT_EQ(PrefManager::getLevelPassed(), passed);
      // The equality works both ways: a skin with unlockValue 5 must be missing after 4 wins and
      // present from the 5th on.
      for (const ManConfig& skin : levelSkins)
        EXPECT_EQ(unlocked(skin.manID), passed >= skin.unlockValue)
            << "skin " << skin.manID << " after " << passed << " levels";
    }
  }
  // Catches a skin that asks for more levels than the catalogue has; the loop above accepts it as
  // rightly locked to the end.
  for (const ManConfig& skin : levelSkins)
    EXPECT_TRUE(unlocked(skin.manID)) << "skin " << skin.manID << " needs " << skin.unlockValue
                                      << " passed levels; the catalogue has " << passed;
}

}  // namespace
