#pragma once

#include <cstdint>
#include <string>

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

namespace engine {
class Text;
}

// A coin counter (the Home header, the win dialog, the shop...), and the one operation every
// coin change goes through. The counter shows the stored balance and counts to it when it
// changes; only a gain plays the sound, the effect and the pulse of the icon.
class Coins : public engine::Behaviour {
 public:
  static constexpr float kCountTime = 0.3f;

  engine::Ref<engine::Text> coinTxt = {};
  engine::Ref<engine::GameObject> icon = {};
  engine::Ref<engine::GameObject> anchor = {};
  engine::TemplateRef effect = {};

  // Adds `updatedCoin` (negative to spend; callers check the balance first) to the stored
  // balance and announces COIN_UPDATE. `from` names the source ("dailyReward", "Lottery",
  // "LotteryTripple", "timeGold", "timeGoldTripple", "unlockMan", "shopVideo", "IAP",
  // "IAP_sale", "Administrator") and has no further effect.
  static void updateCoin(std::int32_t updatedCoin, const std::string& from);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // COIN_UPDATE handler.
  void onCoinUpdate();
  // Counts the displayed number from what is shown now to `end`.
  void showTextEffect(std::int32_t end);
  std::int32_t getCanvasLayers() const;

  // The number on display; it runs behind the stored balance while the counter counts.
  std::int32_t shownCoins() const { return coinCount; }

 private:
  void show(std::int32_t count);
  void celebrate();

  std::int32_t coinCount = 0;
  std::int32_t layer = 0;
};
