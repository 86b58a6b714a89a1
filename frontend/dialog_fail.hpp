#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

class AdsControl;
class ButtonVideo;

// The level is lost: replay, go to the level grid or home, or try the lottery.
class DialogFail : public Dialog {
 public:
  static constexpr const char* kVideoSource = "Fail";
  // The wait before the interstitial check, in real time, so a press of the lottery button in
  // the very first moment still keeps the interstitial away.
  static constexpr float kInterstitialDelay = 0.1f;

  engine::Ref<engine::Text> title = {};
  engine::Ref<engine::Text> starCountTxt = {};
  engine::Ref<engine::GameObject> adIcon = {};
  engine::Ref<ButtonVideo> btnVideo = {};
  engine::Ref<engine::GameObject> hand = {};

  void awake() override;
  void start() override;
  void onDestroy() override;

  void onReplay();
  void onLevel();
  void onHome();
  void onVideoClick();
  void onRewardVideoComplete(const std::string& from);

  bool videoClicked() const { return isVideoClicked; }

 private:
  void checkInterstitial();

  bool isVideoClicked = false;
  engine::Ref<AdsControl> ads_ = {};
};
