#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

class AdsControl;

// The gallery's header for the promoted skin: its thumbnail, its price and the time left of
// the offer, counting down in real time.
class CharactorItemPromoteTop : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> shortCut = {};
  engine::Ref<engine::Text> price = {};
  engine::Ref<engine::Text> timeLeft = {};

  void start() override;

  std::int32_t secondsLeft() const { return timeLeftValue; }

 private:
  std::int32_t timeLeftValue = 0;

  engine::Routine countdown();
};

// The skin gallery: every skin in display order with the owned ones first, the promotion panel
// while the offer runs.
class DialogCharactor : public Dialog {
 public:
  // One cell template per unlock kind: coin, daily, lottery, level, video. The promoted skin
  // is sold like a coin skin and uses the coin cell.
  std::vector<engine::TemplateRef> itemTemplates = {};
  engine::Ref<engine::GameObject> parent = {};
  engine::Ref<engine::GameObject> promoteObj = {};
  engine::Ref<engine::GameObject> promoteMan = {};
  engine::Ref<engine::Canvas> topCanvas = {};
  // The scrolling list; it grows into the promotion panel's place while there is no offer.
  engine::Ref<engine::RectTransform> gallery = {};

  // The owned ids to the front, each group in its own order.
  static void reOrderMan(std::vector<std::string>& ids, const std::vector<std::string>& unlocked);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void onRewardVideoComplete(const std::string& from);
  void onPromoteManCoinUnlock();
  void onCoinClick();

 private:
  std::vector<std::string> unlockMans = {};
  bool grown_ = false;

  void showPromote(bool shown);
  engine::Ref<AdsControl> ads_ = {};
};
