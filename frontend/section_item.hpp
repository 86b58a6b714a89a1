#pragma once

#include <cstdint>

#include "engine/object/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_type.hpp"

// One tile of the section map: the section's picture, name, level range and stars, locked
// until the player has collected the section's stars.
class SectionItem : public engine::Behaviour {
 public:
  static constexpr const char* kPicturePath = "LevelConfig/SectionImg/";

  engine::Ref<engine::Text> title = {};
  engine::Ref<engine::Text> levelIndex = {};
  engine::Ref<engine::Text> progress = {};
  engine::Ref<engine::Image> sectionImg = {};
  engine::Ref<engine::GameObject> cleared = {};
  engine::Ref<engine::GameObject> lockObj = {};
  std::int32_t sectionIndex = 0;

  // Opens the section's level grid, or explains how many stars it needs.
  void onItemClick();

  bool isUnlocked() const { return unlocked; }

  void start() override;

 private:
  bool unlocked = false;
};
