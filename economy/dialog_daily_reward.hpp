#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/reward_kind.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "frontend/dialog.hpp"

class AdsControl;

// The daily reward: a calendar of 16 prizes, one claimed per local day, the next day of the
// list each time however many days were missed. A video triples a day's coins or hints; on a
// skin or spin day the celebration or the wheel takes the dialog's place.
class DialogDailyReward : public Dialog {
 public:
  static constexpr std::int32_t kDays = 16;
  static constexpr const char* kVideoSource = "DailyReward";
  // What the wheel is told when a spin day opens it.
  static constexpr const char* kLotterySource = "dialyReward";

  static inline bool isShowing = false;

  engine::Ref<engine::GameObject> btn1 = {};
  engine::Ref<engine::GameObject> btn2 = {};
  engine::Ref<engine::Button> claim1 = {};
  engine::Ref<engine::Button> claim2 = {};
  engine::Ref<engine::Button> video = {};
  engine::Ref<engine::GameObject> group = {};
  // Day cell templates, indexed by RewardKind.
  std::vector<engine::TemplateRef> items = {};

  std::array<std::int32_t, kDays> types = {COIN_ADD, COIN_ADD, HINT_ADD, LOTTERY, MAN, HINT_ADD,
                                           COIN_ADD, COIN_ADD, MAN,      LOTTERY, MAN, COIN_ADD,
                                           LOTTERY,  COIN_ADD, COIN_ADD, COIN_ADD};
  // Amounts as text; the skin days get the daily skins' ids when the dialog is set up.
  std::array<std::string, kDays> values = {"200", "800", "2", "",     "", "3",    "2000",  "3000",
                                           "",    "",    "",  "5000", "", "8000", "12000", "20000"};
  bool doubled = false;

  // Whether the daily reward is to be opened: a day is due and, after the first claim, a video
  // is ready to go with it.
  static bool isShouldShow();
  // A day can be claimed now: the calendar is not finished and today is after the last claim
  // day (a clock set back is never after it).
  static bool isClaimable();

  void awake() override;
  void start() override;
  void onDestroy() override;
  void DoClose() override;

  // The claim buttons; also run after the video.
  void onClaim();
  void onRewardVideoComplete(const std::string& from);

 private:
  engine::Ref<AdsControl> ads_ = {};
  bool claimed_ = false;
};
