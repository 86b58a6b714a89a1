#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

class AdsControl;
class ButtonVideo;

// The level is won. Stores what the win earned, then reveals the stars and the buttons one
// after the other; everything runs in real time because the dialog holds game time still.
class DialogWin : public Dialog {
 public:
  static constexpr const char* kVideoSource = "Win";
  static constexpr const char* kPromoteSource = "Promote_manUI";

  engine::Ref<engine::Text> title = {};
  engine::Ref<engine::Text> starCountTxt = {};
  std::vector<engine::Ref<engine::GameObject>> stars = {};
  engine::Ref<engine::GameObject> videoBtn = {};
  engine::Ref<engine::GameObject> timeGold = {};
  engine::Ref<engine::GameObject> manBtn = {};
  engine::Ref<engine::GameObject> promoteBtn = {};
  engine::Ref<engine::GameObject> retryBtn = {};
  engine::Ref<engine::GameObject> nextBtn = {};
  engine::Ref<engine::GameObject> levelBtn = {};
  // The last one shows the promoted skin and is drawn only once that skin is unlocked.
  std::vector<engine::Ref<engine::GameObject>> manEffects = {};
  engine::Ref<engine::GameObject> adIcon = {};
  engine::Ref<ButtonVideo> btnVideo = {};
  engine::Ref<engine::GameObject> hand = {};
  // The stars of the run it reports, handed over by whoever opens it (showResult). A win
  // dialog opened without a result stores and shows no stars.
  std::int32_t starCount = 0;

  // Opens the win dialog in place of the current one for a run worth `stars`; null (logged)
  // when the scene has no dialog controller or no win template.
  static DialogWin* showResult(std::int32_t stars);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void onNext();
  void onRetry();
  void onLevel();
  void onHome();
  void onVideoClick();
  // A result is left only through its buttons: the back key is the "levels" button.
  void OnBackPressed() override;
  void onRewardVideoComplete(const std::string& from);
  void onPromoteManCoinUnlock();

  // Raises the stored unlock, passed-level count and best stars of the current level to what
  // this win earned; never lowers any of them.
  void storeProgress() const;

 private:
  void chooseManEffect();
  void prepareReveal();
  engine::Routine reveal();
  engine::Routine shakeVideoBtn();
  void startShake();

  engine::Ref<AdsControl> ads_ = {};
};
