#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "economy/reward_kind.hpp"
#include "engine/object/game_object.hpp"
#include "frontend/dialog.hpp"

class AdsControl;
namespace engine {
class Image;
}

// The prize wheel: eight sectors drawn by their chances, a free spin when the opener paid for
// it, otherwise one for a video. The first two spins of an installation are scripted (700
// coins, then 1000 with the triple offer). The wheel turns in real time, since the dialog holds
// game time still.
class DialogLottery : public Dialog {
 public:
  static constexpr std::int32_t kSectors = 8;
  static constexpr float kSpinTime = 5.0f;
  static constexpr float kTurns = 1800.0f;  // five whole turns before the sector
  static constexpr std::int32_t kSkinSector = 7;
  static constexpr std::int32_t kSkinReplacementCoins = 1200;

  static inline bool isShowing = false;

  engine::Ref<engine::GameObject> btnLater = {};
  engine::Ref<engine::GameObject> btnSpin = {};
  engine::Ref<engine::GameObject> btnSpin1 = {};
  engine::Ref<engine::GameObject> lottery = {};
  engine::Ref<engine::Image> skin = {};
  engine::Ref<engine::GameObject> skinObj = {};
  engine::Ref<engine::GameObject> replaceObj = {};

  std::array<std::int32_t, kSectors> types = {COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD,
                                              COIN_ADD, HINT_ADD, COIN_ADD, MAN};
  // Amounts as text; sector 7 holds the skin's id, or 1200 coins once no lottery skin is left.
  std::array<std::string, kSectors> values = {"200", "300", "1", "500", "700", "3", "1000", "28"};
  // Cumulative upper bounds out of 100.
  std::array<std::int32_t, kSectors> chance = {10, 25, 35, 50, 65, 73, 88, 100};

  // The sector a draw 0 <= r < 100 lands on.
  std::int32_t sectorOf(std::int32_t r) const;
  // The wheel's angle, in degrees about z, at which it stops on the sector.
  static float stopAngle(std::int32_t sector);
  // The draws of every wheel; seeded once so that headless runs repeat.
  static std::minstd_rand& draws();

  void awake() override;
  void start() override;
  void onDestroy() override;
  void DoClose() override;
  // Refused while a spin is owed (the free spin button is up) or the wheel turns: leaving
  // would lose a spin the player has paid for.
  void OnBackPressed() override;

  // The free spin button; also run after the spin videos.
  void onSpin();
  void onSpinComplete(std::int32_t result);
  void onRewardVideoComplete(const std::string& from);

  bool spinning() const { return spinning_; }
  std::int32_t lastResult() const { return result_; }

 private:
  void refreshSkin();
  void showLater();

  engine::Ref<AdsControl> ads_ = {};
  bool spinning_ = false;
  std::int32_t result_ = -1;
};
