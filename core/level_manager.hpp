#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The process-wide catalogue of levels and the player's current position in it. The
// catalogue is read once, on first use, from "LevelConfig/sectionConfig"; its star sums follow
// the player record through STARS_UPDATE. All members are static.
//
// The state is reached through accessors (read `x()`, write `x(value)`) so that touching any
// of it, not only calling an operation, first initialises the catalogue.
class LevelManager {
 public:
  struct Section {
    std::int32_t unlockStarCount = 0;          // stars over all sections at which this one opens
    std::string name = {};                     // prefix of the section's level scene names
    std::vector<std::int32_t> sceneName = {};  // scene number of each level, in play order
    std::int32_t totalStars = 0;               // 3 per level
    std::int32_t starGeted = 0;                // best stars of its levels, summed
  };

  LevelManager() = delete;

  static const std::vector<Section>& levelData();
  static std::int32_t sectionIndex();
  static void sectionIndex(std::int32_t value);
  static std::int32_t levelIndex();
  static void levelIndex(std::int32_t value);
  static std::int32_t totalStars();
  static std::int32_t totalStarGeted();
  static const std::string& lastSceneName();
  // Times in a row playGame loaded the same scene as the time before.
  static std::int32_t sameLevelCount();

  // The scene of a level of the section: "<section name>_<scene number>"; empty when the
  // section has no such level.
  static std::string levelSceneName(const Section& section, std::int32_t levelIndex);

  // Loads the current level's scene.
  static void playGame();
  // The next level, or the section screen when the next section is locked or none is left.
  static void playNext();
  // Picks the section and level to go on with from the record and plays it.
  static void continueGamePlay();
  // The section to continue in; also stored as sectionIndex.
  static std::int32_t getContinueSectionIndex();
  // The same section, the current one left as it is.
  static std::int32_t continueSectionIndex();
  static std::int32_t getLevelCountBeforeSection(std::int32_t sectionIndex);
  // The current level's number over all sections, from "1".
  static std::string getLevelName();
  // "<section name, blanks as _>-<level index + 1>".
  static std::string getAnalyticLevelName();
  // Indices outside the catalogue give section 0 (an empty section when there is none).
  static const Section& getSection(std::int32_t index);
  static std::int32_t getSectionCount();
  static const Section& getCurrentSection();
  // STARS_UPDATE handler: recounts the stars of section `index`.
  static void onStarUpdate(std::int32_t index);

  // Test hook, not for the game: forgets the catalogue and the position and leaves the event
  // bus, so the next use initialises again (from the resources and record as they are then).
  static void resetForTests();
};
