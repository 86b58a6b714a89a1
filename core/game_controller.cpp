#include "core/game_controller.hpp"

#include <cmath>

#include "core/fail_detector.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "core/pref_manager.hpp"
#include "core/time_limit.hpp"
#include "economy/dialog_collect_star.hpp"
#include "economy/dialog_daily_reward.hpp"
#include "economy/man_style_manager.hpp"
#include "economy/man_unlock_tip_manager.hpp"
#include "economy/remote_config.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_win.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(GameController)
    .base<BaseController>()
    .field("timeLeft", &GameController::timeLeft)
    .field("progress", &GameController::progress)
    .field("stars", &GameController::stars)
    .field("spark", &GameController::spark)
    .field("sparkEnd", &GameController::sparkEnd)
    .field("failTry", &GameController::failTry);
SPLASH_METHOD(GameController, onMenu);
SPLASH_METHOD(GameController, onHint);
SPLASH_METHOD(GameController, onSkip);

namespace {

void showDialog(DialogType type, DialogShow option, const char* from) {
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("level", "no DialogController in the scene; dialog not shown");
    return;
  }
  dialogs->ShowDialog(type, option, from);
}

// Share of a window still left; an empty window counts as full, so no 0/0 reaches the bar.
float leftOf(float remaining, float window) {
  return window > 0 ? remaining / window : 1.0f;
}

}  // namespace

GameController::Rating GameController::rate(float t, float time3, float time2, float time1) {
  constexpr float kTwoThirds = 2.0f / 3.0f;
  constexpr float kOneThird = 1.0f / 3.0f;
  float total = time1 + time2 + time3;
  if (t <= time3) return {3, kTwoThirds + leftOf(time3 - t, time3) / 3};
  if (t <= time3 + time2) return {2, kOneThird + leftOf(time2 - (t - time3), time2) / 3};
  if (total - t > 0) return {1, leftOf(time1 - (t - time3 - time2), time1) / 3};
  return {0, 0};
}

void GameController::awake() {
  BaseController::awake();
  deactivateFailDetection();
}

void GameController::start() {
  timeLimit = engine::findObjectOfType<TimeLimit>();
  if (!timeLimit) engine::Log::error("level", "no TimeLimit in the scene");
  timeLimitTotal = timeLimit ? timeLimit->total() : 0;
  man = engine::findObjectOfType<Man>();
  if (progress) {
    // The bar drains by its fill; a scene file cannot name an Image's type yet.
    progress->type = engine::Image::Type::Filled;
    progress->fillMethod = engine::Image::FillMethod::Horizontal;
  }
  // The spark's start is where the layout puts it, so lay the HUD out before reading it.
  engine::Canvas::forceUpdateCanvases();
  if (spark) sparkInitPos = spark->transform().position();
  timeUsed(0);
  showStartPrompt();
}

void GameController::showStartPrompt() {
  if (showPromoteMan()) return;
  if (auto* tips = ManUnlockTipManager::instance(); tips && tips->showManUnlockTip()) return;
  if (PrefManager::getLevelPassed() >= 2 && DialogDailyReward::isShouldShow()) {
    showDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT, "");
    return;
  }
  HintHelpter* hint = engine::findObjectOfType<HintHelpter>();
  if (hint && hint->isInHint && !PrefManager::isHintDesShowed()) {
    PrefManager::setHintDesShowed();
    showDialog(DialogType::hintDes, DialogShow::OVER_CURRENT, "");
  }
}

void GameController::timeUsed(float t) {
  _timeUsed = t;
  float left = timeLimitTotal - t;
  int shown = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
  // Formatted only when the shown second, the label or the language changes: this runs
  // every frame.
  if (engine::Text* label = timeLeft.get()) {
    const LocalizationManager& words = *LocalizationManager::Instance();
    if (shown != shownSeconds_ || label != shownIn_.get() || words.currentLan != shownLanguage_) {
      label->text = words.getLocalizeStringFormat("time", shown);
      shownSeconds_ = shown;
      shownIn_ = label;
      shownLanguage_ = words.currentLan;
    }
  }

  float time3 = timeLimit ? timeLimit->Time3 : 0;
  float time2 = timeLimit ? timeLimit->Time2 : 0;
  float time1 = timeLimit ? timeLimit->Time1 : 0;
  Rating rating = rate(t, time3, time2, time1);
  starCount = rating.stars;
  if (progress) progress->fillAmount = rating.fill;

  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->setActive(static_cast<std::int32_t>(i) < starCount);

  if (spark && sparkEnd) {
    engine::Vec3 empty = sparkEnd->transform().position();
    spark->transform().position(
        engine::Vec3::lerp(empty, sparkInitPos, engine::clamp01(rating.fill)));
  }
}

void GameController::deactivateFailDetection() {
  // While the scene is being loaded, the objects after this one are not switched on yet: a
  // detector counts as active when it and its parents are set to be.
  auto switchedOn = [](const engine::GameObject* o) {
    for (; o; o = o->parent())
      if (!o->activeSelf() || o->isDestroying()) return false;
    return true;
  };
  for (FailDetector* detector : engine::findObjectsOfType<FailDetector>(true))
    if (switchedOn(&detector->gameObject())) {
      detector->gameObject().setActive(false);
      return;
    }
}

void GameController::onLevelComplete() {
  // An attempt has one result: rain and water in the same moment, two waters, or a late
  // countdown must not open a second dialog.
  if (ended_) return;
  ended_ = true;
  if (man) man->onWin();
  deactivateFailDetection();
  if (failTry) failTry->setActive(false);
  // The clock stopped with the win: the run is worth what it is worth now.
  after(kResultDelay, [stars = starCount] {
    std::int32_t shown = PrefManager::getCollectStarShowCount();
    if (shown < RemoteConfig::Instance()->collectStarShowCount && stars <= 2) {
      PrefManager::setCollectStarShowCount(shown + 1);
      DialogCollectStar::showResult(stars);
    } else {
      DialogWin::showResult(stars);
    }
  });
}

void GameController::onFail() {
  if (ended_) return;
  ended_ = true;
  deactivateFailDetection();
  if (failTry) failTry->setActive(false);
  after(kResultDelay, [] { showDialog(DialogType::lose, DialogShow::REPLACE_CURRENT, ""); });
}

bool GameController::takesDeadEnd() const {
  if (ended_) return false;
  HintHelpter* hint = engine::findObjectOfType<HintHelpter>();
  return !(hint && hint->isPlayingBack());
}

void GameController::onFailDetected() {
  if (!takesDeadEnd()) return;
  if (failTry) failTry->setActive(true);
}

void GameController::onReset() {
  if (ended_) return;
  LevelManager::playGame();
}

void GameController::onSkip() {
  if (ended_) return;
  ended_ = true;
  engine::Time::timeScale(1);
  if (man) man->onWin();
  deactivateFailDetection();
  if (failTry) failTry->setActive(false);
  starCount = 3;
  after(kSkipDelay, [] { DialogWin::showResult(3); });
}

void GameController::onHint() {
  if (LevelManager::sectionIndex() == 0 && LevelManager::levelIndex() == 0) return;
  PrefManager::setHintUsed();
  if (auto* hint = engine::findObjectOfType<HintHelpter>()) hint->onHint();
}

void GameController::update() {
  if (!engine::Input::backKeyDown()) return;
  DialogController* dialogs = DialogController::instance.get();
  // A dialog open, or one the key closed earlier in this frame, keeps the key for itself.
  if (!dialogs || dialogs->IsDialogShowing() || !dialogs->takeBackKey()) return;
  onMenu();
}

void GameController::onMenu() {
  showDialog(DialogType::pause, DialogShow::REPLACE_CURRENT, "");
}

bool GameController::showPromoteMan() {
  if (!ManStyleManager::isHaveManPromote()) return false;
  std::int32_t global = LevelManager::getLevelCountBeforeSection(LevelManager::sectionIndex()) +
                        LevelManager::levelIndex();
  std::int32_t shown = PrefManager::getManPromoteShowCount();
  const auto& levels = RemoteConfig::Instance()->promote_man_level;
  bool due =
      shown >= 0 && static_cast<std::size_t>(shown) < levels.size() && levels[shown] == global;
  if (!due) return false;
  PrefManager::setManPromoteShowCount(shown + 1);
  showDialog(DialogType::limitedSkin, DialogShow::OVER_CURRENT, "Auto");
  return true;
}
