#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "frontend/dialog.hpp"

class AdsControl;

// The limited-time offer of the promoted skin: watch a video and it is yours.
class DialogLimitedSkin : public Dialog {
 public:
  engine::Ref<engine::GameObject> man = {};
  engine::Ref<engine::ParticleSystem> partical = {};
  bool videoClicked = false;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void onVideoClick();
  void onRewardVideoComplete(const std::string& from);

 private:
  engine::Ref<AdsControl> ads_ = {};
};
