#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "frontend/base_controller.hpp"

class Dialog;

// The home screen: play, the level map, the shop, and the start-up offers (the sale, else the
// daily reward; the opinion prompt once per run).
class HomeController : public BaseController {
 public:
  static constexpr float kDailyRewardDelay = 0.2f;
  static constexpr float kDailyRewardAfterSale = 0.05f;

  engine::Ref<engine::GameObject> promoteMan = {};
  engine::Ref<engine::GameObject> shop = {};
  engine::Ref<engine::GameObject> removeAds = {};
  // The home screen has been shown once in this run.
  static inline bool isStarted = false;

  void onPlay();
  void onLevel();
  void onCoinClick();
  void onRewardVideoComplete(const std::string& from);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void onSaleClosed(Dialog* dialog);
  void showDailyRewardAfter(float seconds);
};
