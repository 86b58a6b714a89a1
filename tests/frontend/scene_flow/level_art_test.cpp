#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "frontend/level_art.hpp"
#include "tests/support/catalogue_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The built-in resources, so the shipped catalogue and levels.
class LevelArtTest : public testing_support::CatalogueTest {};

TEST_F(LevelArtTest, ShippedSectionsNameTheirOwnBackdropsAndPiecesButNotTheHomePicture) {
  engine::Sprite::registerResourceKind();
  for (std::int32_t s = 0; s < LevelManager::getSectionCount(); ++s) {
    SCOPED_TRACE(LevelManager::getSection(s).name);
    std::vector<std::string> pictures = sectionPictures(s);
    EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end()));
    EXPECT_EQ(std::adjacent_find(pictures.begin(), pictures.end()), pictures.end());
    // The home backdrop is decoded by Home itself; the night sky is in no level.
    for (const char* unused : {"Sprites/Background/home", "Sprites/Background/sky_night"})
      EXPECT_FALSE(contains(pictures, unused)) << unused;
    for (const std::string& p : pictures)
      EXPECT_NE(engine::Resources::load<engine::Sprite>(p), nullptr) << p;
  }
  // Sprites/Level/water comes from the Water template the pool levels build on (the shower
  // levels have rain and no pool).
  EXPECT_TRUE(contains(sectionPictures(0), "Sprites/Level/water"));
  // Each section's own backdrop, and not the next one's.
  EXPECT_TRUE(contains(sectionPictures(0), "Sprites/Background/sky_day"));
  EXPECT_TRUE(contains(sectionPictures(0), "Sprites/Background/hills_green"));
  EXPECT_FALSE(contains(sectionPictures(0), "Sprites/Background/sky_dusk"));
  EXPECT_TRUE(contains(sectionPictures(1), "Sprites/Background/sky_dusk"));
  EXPECT_TRUE(sectionPictures(-1).empty());
  EXPECT_TRUE(sectionPictures(LevelManager::getSectionCount()).empty());
}

TEST_F(LevelArtTest, UnreadableLevelsAreLeftOutWithALineEach) {
  engine::Resources::addOverlayRoot(testing_support::testData("level_art"));
  LevelManager::resetForTests();
  testing_support::LogCapture log;
  EXPECT_EQ(sectionPictures(0),
            (std::vector<std::string>{"Sprites/Background/sky_day", "Sprites/Level/crate"}));
  EXPECT_TRUE(log.contains("level art_2 has no scene file"));
  EXPECT_TRUE(log.contains("level art_3: its scene file is not JSON"));
}

}  // namespace
