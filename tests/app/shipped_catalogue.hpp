#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

#include "core/section_config.hpp"

namespace testing_support {

// The number of levels in the shipped catalogue, read from its file as the game reads it.
inline std::size_t shippedLevelCount() {
  std::ifstream in(std::string(SPLASH_ASSETS_DIR) + "/Resources/LevelConfig/sectionConfig.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t count = 0;
  auto lines = SectionConfig::splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (auto section = SectionConfig::parseLine(lines[i], i + 1))
      count += section->sceneName.size();
  return count;
}

}  // namespace testing_support
