#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// One cell of the level grid: the level's number, picture and best stars; locked beyond the
// first level not yet passed.
class LevelItem : public engine::Behaviour {
 public:
  static constexpr const char* kPicturePath = "LevelConfig/LevelImg/";
  // Shown until a level has its own picture.
  static constexpr const char* kPlaceholder = "Sprites/UI/level_thumb_placeholder";

  engine::Ref<engine::Text> txt = {};
  engine::Ref<engine::GameObject> lockObj = {};
  engine::SpritePtr starOff = {};
  engine::SpritePtr starOn = {};
  engine::Ref<engine::Image> shortCut = {};
  std::vector<engine::Ref<engine::Image>> starItems = {};  // three, left to right
  std::int32_t levelIndex = 0;

  // Plays the level, or explains that the one before must be passed first.
  void onClick();

  bool isUnlocked() const { return unlocked; }

  void start() override;

 private:
  bool unlocked = false;
};
