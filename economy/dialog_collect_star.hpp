#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "frontend/dialog.hpp"

// The offer to earn a level's missing stars, opened instead of the win dialog when a level is
// completed with fewer than three. However it is left, the player goes on to the win dialog,
// which stores the completion: the offer must never cost the progress it is about.
class AdsControl;

class DialogCollectStar : public Dialog {
 public:
  static constexpr const char* kVideoSource = "CollectStar";

  // Between the offer starting to close and the win dialog, in real time.
  static constexpr float kWinDelay = 0.05f;

  // The stars of the rating; the first `starCount` are shown.
  std::vector<engine::Ref<engine::GameObject>> stars = {};
  // The stars of the run it is about, handed over by whoever opens it (showResult) and passed
  // on to the win dialog.
  std::int32_t starCount = 0;

  // Opens the offer in place of the current dialog for a run worth `stars`; null (logged)
  // without a dialog controller.
  static DialogCollectStar* showResult(std::int32_t stars);

  void awake() override;
  void start() override;
  void onDestroy() override;
  // Declines the offer: closes it, then shows the win dialog.
  void onSkip();
  void OnBackPressed() override;
  // The video raises the rating to three stars, then goes on as a skip.
  void onRewardVideoComplete(const std::string& from);

 private:
  engine::Ref<AdsControl> ads_ = {};
};
