#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One day of the daily reward: its label, its prize and whether it is claimed, claimable
// today or still to come.
class DailyRewardItem : public engine::Behaviour {
 public:
  // Dimmed once the day is claimed.
  std::vector<engine::Ref<engine::Image>> imgs = {};
  std::vector<engine::Ref<engine::Text>> txts = {};
  engine::Ref<engine::Image> bg = {};
  engine::SpritePtr hasClaimed = {};
  engine::SpritePtr canClaim = {};
  engine::SpritePtr futureClaim = {};
  // The day, 0-based.
  std::int32_t index = 0;
  engine::Ref<engine::Text> day = {};
  // Carries an image for a skin, a text for an amount.
  engine::Ref<engine::GameObject> valueObj = {};
  // The amount, or the skin's id.
  std::string value = {};

  static constexpr float kClaimedAlpha = 0.3f;

  void start() override;
};
