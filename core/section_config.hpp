#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/level_manager.hpp"

// Reading of the level catalogue text "LevelConfig/sectionConfig": one JSON section object a
// line, keys matching the field names exactly.
class SectionConfig {
 public:
  // Splits at every CR and every LF and drops the empty pieces, so blank lines and CR/LF
  // pairs yield nothing.
  static std::vector<std::string_view> splitLines(std::string_view text);

  // The section of one line, with its computed star fields at 0. A line that is not an object
  // with an integer "unlockStarCount", a text "name" and an integer array "sceneName" (all
  // 32-bit) yields nothing and one error line naming `lineNumber` (1-based, counting the
  // non-empty lines).
  static std::optional<LevelManager::Section> parseLine(std::string_view line,
                                                        std::size_t lineNumber);
};
