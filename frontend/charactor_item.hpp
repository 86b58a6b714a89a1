#pragma once

#include <cstdint>
#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// One cell of the skin gallery: the skin's thumbnail over a background that says whether the
// skin is locked, owned or worn. Tapping an owned skin wears it; the kinds below say what a tap
// on a locked one does.
class CharactorItemBase : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> manImg = {};
  std::string manID = "0";
  std::int32_t unlockValue = 0;
  engine::Ref<engine::GameObject> lockedObj = {};
  engine::Ref<engine::GameObject> unlockedObj = {};
  engine::Ref<engine::GameObject> inUseObj = {};
  engine::SpritePtr normal = {};
  engine::SpritePtr unlocked = {};
  engine::SpritePtr inUse = {};

  void awake() override;
  void onDestroy() override;
  void start() override;

  virtual bool unlock() { return false; }
  virtual bool canClickUnlock() { return false; }

  void onManSelected();
  void onClick();

 protected:
  void showUnlocked();

 private:
  engine::Ref<engine::Image> bg = {};
};

// Bought with coins (the promoted skin too, at its own price).
class CharactorItemCoin : public CharactorItemBase {
 public:
  engine::Ref<engine::Text> priceTxt = {};

  void start() override;
  bool unlock() override;
  bool canClickUnlock() override { return true; }
};

// Granted by the daily reward.
class CharactorItemDaily : public CharactorItemBase {};

// Won on the prize wheel.
class CharactorItemLottery : public CharactorItemBase {};

// Earned by passing levels; shows the way there.
class CharactorItemLevel : public CharactorItemBase {
 public:
  engine::Ref<engine::Text> progressTxt = {};
  engine::Ref<engine::Image> progressImg = {};

  void start() override;
};

// Earned by watching rewarded videos; shows the way there.
class CharactorItemVideo : public CharactorItemBase {
 public:
  engine::Ref<engine::Text> progressTxt = {};
  engine::Ref<engine::Image> progressImg = {};

  void start() override;
};
