#pragma once

#include <cstdint>

#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

// Sound, music and language, and the store buttons the sales channel has. A hidden spot
// switches on the level designers' test mode, in developer builds only (--dev).
class DialogSetting : public Dialog {
 public:
  static constexpr std::int32_t kTestModeTaps = 10;
  static constexpr std::int32_t kTestModeCoins = 1000;

  engine::Ref<engine::Image> sound = {};
  engine::Ref<engine::Image> music = {};
  engine::SpritePtr soundOn = {};
  engine::SpritePtr soundOff = {};
  engine::SpritePtr musicOn = {};
  engine::SpritePtr musicOff = {};
  engine::Ref<engine::GameObject> restore = {};
  engine::Ref<engine::GameObject> removeAds = {};
  engine::Ref<engine::Text> language = {};

  void start() override;

  void onSound();
  void onMusic();
  void onChangeLanguage();
  void openTestMode();

 private:
  std::int32_t testModeCount = 0;
};
