#pragma once

#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

// The level's pause menu: resume, leave for the level grid or home, sound and music switches.
class DialogPause : public Dialog {
 public:
  engine::Ref<engine::Text> title = {};
  engine::Ref<engine::Image> sound = {};
  engine::Ref<engine::Image> music = {};
  engine::SpritePtr soundOn = {};
  engine::SpritePtr soundOff = {};
  engine::SpritePtr musicOn = {};
  engine::SpritePtr musicOff = {};

  void awake() override;
  void start() override;

  void onResume();
  void onLevel();
  void onHome();
  void onSound();
  void onMusic();

 private:
};
