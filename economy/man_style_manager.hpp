#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/man_config.hpp"
#include "engine/render/sprite.hpp"

// The skin catalogue: the 40 skins with their unlock rules, the gallery's display order, the
// current skin and the skins' sprites. Made on first use and kept for the process.
class ManStyleManager {
 public:
  static constexpr const char* MAN_SHORTCUT = "shortcut";
  static constexpr const char* manPrefix = "Man/man";
  static constexpr std::int32_t timePromote = 259200;

  static ManStyleManager& instance();

  // Stores the skin as the one in use and announces MAN_CHANGE.
  void changeManStyle(const std::string& id);
  // The sprite `key` of skin `id` ("shortcut" is its thumbnail); null when the skin has no
  // such part. Loaded once per path, misses included.
  engine::SpritePtr getSkinSprite(const std::string& key, const std::string& id);
  engine::SpritePtr getSkinSprite(const std::string& key) { return getSkinSprite(key, manID); }

  std::vector<ManConfig> getMansByType(std::int32_t type) const;  // in catalogue order
  std::optional<ManConfig> getPromoteMan() const;
  std::optional<ManConfig> getManByID(const std::string& id) const;
  std::vector<std::string> getManOrder() const { return order; }
  std::map<std::string, ManConfig> getManConfig() const;
  const std::vector<ManConfig>& catalogue() const { return typeConfig; }
  const std::string& currentMan() const { return manID; }

  // Makes skin `id` the promoted one: it swaps id, rule-place and display place with the
  // promoted skin. An unknown id or the promoted one already changes nothing.
  void changePromoteMan(const std::string& id);
  // The promoted skin is still locked and its window (timePromote seconds from the stored
  // begin time) is open.
  static bool isHaveManPromote();

  // Drops the catalogue; the next use builds it again from the player record.
  static void resetForTests();

 private:
  ManStyleManager();

  std::string manID = {};
  std::map<std::string, std::string> styles = {};
  std::map<std::string, engine::SpritePtr> skinCache = {};
  std::vector<ManConfig> typeConfig = {};
  std::vector<std::string> order = {};

  static std::unique_ptr<ManStyleManager>& slot();
};
