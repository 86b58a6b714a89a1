/*
 * Runs the hint button: updateStatus derives one state from the replay count, the player record
 * and the remote configuration, and onHint acts on that state. A press starts a hint, offers a
 * video or skips the level; after a video the hint starts only when the reward callback arrives.
 * The static hintUsed outlives the scene, which is how a reloaded level knows that a hint was
 * already started. Handlers added in awake are removed again in onDestroy.
 */
#include "core/hint_ui.hpp"

#include "core/game_controller.hpp"
#include "core/hint.hpp"
#include "core/hint_effect.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/remote_config.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(HintUI)
    .field("controller", &HintUI::controller)
    .field("hintVideo", &HintUI::hintVideo)
    .field("hintNum", &HintUI::hintNum)
    .field("hintImg", &HintUI::hintImg)
    .field("hintTxt", &HintUI::hintTxt)
    .field("skipSp", &HintUI::skipSp)
    .field("hintUseHand", &HintUI::hintUseHand)
    .field("hintImgPartical", &HintUI::hintImgPartical);
SPLASH_METHOD(HintUI, onHint);

namespace {

constexpr const char* kCategory = "hint";

// Subscribe and Unsubscribe both take their handler from here, so the two always name the same
// object and method.
MessageManager::funsig<> statusHandler(HintUI* ui) {
  return MessageManager::funsig<>::bind(ui, &HintUI::updateStatus);
}

HintHelpter* levelHints() {
  return engine::findObjectOfType<HintHelpter>();
}

bool inHintMode() {
  HintHelpter* hints = levelHints();
  return hints && hints->isInHint;
}

void showNotice(DialogType type) {
  if (DialogController* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(type, DialogShow::OVER_CURRENT, "");
}

}  // namespace

void HintUI::awake() {
  if (AdsControl* ads = AdsControl::Instance())
    ads->onRewardVideoComplete.add(this, &HintUI::onRewardVideoComplete);
  MessageManager::instance().Subscribe(MessageManager::Event::HINT_UPDATE, statusHandler(this));
}

void HintUI::onDestroy() {
  if (AdsControl* ads = AdsControl::Instance())
    ads->onRewardVideoComplete.remove(this, &HintUI::onRewardVideoComplete);
  MessageManager::instance().Unsubscribe(MessageManager::Event::HINT_UPDATE, statusHandler(this));
}

void HintUI::start() {
  if (!controller) controller = engine::findObjectOfType<GameController>();
  if (auto* button = gameObject().getComponent<engine::Button>())
    button->onClick.add(this, &HintUI::onHint);
  // A count of 0 means that playGame last loaded a different scene than the time before, so the
  // flag belongs to another level. It has to be cleared before updateStatus reads it.
  if (LevelManager::sameLevelCount() == 0) hintUsed = false;
  if (hintTxt) hintTxt->text = LocalizationManager::Instance()->getLocalizeString("HINT");
  updateStatus();
  // The count is 0 on the first load of a level and 1 on the second, so the nudge begins with the
  // third load in a row.
  if (LevelManager::sameLevelCount() > 1 && !inHintMode() && status != kSkip) {
    if (PrefManager::getLevelPassed() > RemoteConfig::Instance()->hint_hand_level_max)
      shake();
    else if (hintUseHand)
      hintUseHand->setActive(true);
  }
}

// The order of the tests is the priority: skip wins over free, and free over the balance. Skip
// needs a repeated load as well as hintUsed, so starting a hint does not by itself change the
// button within a first attempt.
void HintUI::updateStatus() {
  if (LevelManager::sameLevelCount() >= 1 && hintUsed)
    status = kSkip;
  else if (PrefManager::getLevelPassed() < RemoteConfig::Instance()->hint_free_level)
    status = kFree;
  else if (PrefManager::getHintCount() < 1)
    status = kVideo;
  else
    status = kPaid;
  if (hintVideo) hintVideo->setActive(status == kVideo);
  if (hintNum) hintNum->setActive(status == kPaid);
  if (status == kSkip) {
    if (hintImg && skipSp) {
      hintImg->sprite = skipSp;
      hintImg->setNativeSize();
    }
    if (hintTxt) hintTxt->text = LocalizationManager::Instance()->getLocalizeString("SKIP");
  }
  // A press that could do nothing must not look like one that can.
  if (auto* button = gameObject().getComponent<engine::Button>()) button->interactable = canPress();
}

bool HintUI::canPress() const {
  // A free hint costs nothing, so its press always counts (on the first level it only marks
  // the hint as used); a paid or video hint needs one that can be played.
  return HintHelpter::openEdit || status == kSkip || status == kFree || hintPlayable();
}

// The very first level never counts as playable, even if it has a resource. Elsewhere the scene
// needs a HintHelpter that finds one.
bool HintUI::hintPlayable() const {
  if (LevelManager::sectionIndex() == 0 && LevelManager::levelIndex() == 0) return false;
  HintHelpter* hints = levelHints();
  return hints && hints->hasHintResource();
}

void HintUI::startHint() {
  hintUsed = true;
  if (controller) controller->onHint();
}

void HintUI::onHint() {
  if (HintHelpter::openEdit) {
    if (controller) controller->onHint();
    return;
  }
  if (!canPress()) {
    // Nothing would be shown: the player keeps the hint and is not sent to a video for it.
    engine::Log::warning(kCategory, "no hint can be played on this level; the button does nothing");
    return;
  }
  switch (status) {
    case kFree:
      startHint();
      break;
    case kPaid:
      Hint::updateHint(-1, "hint");
      // The case has already been chosen, so a status that changes here, for instance to kVideo,
      // does not stop the startHint that follows.
      updateStatus();
      startHint();
      break;
    case kVideo:
      offerVideo();
      break;
    case kSkip:
      if (controller) controller->onSkip();
      break;
    default:
      engine::Log::error(kCategory, "hint button in unknown state " + std::to_string(status));
  }
}

void HintUI::offerVideo() {
  AdsControl* ads = AdsControl::Instance();
  if (ads && AdsControl::GetRewardAvailable()) {
    ads->showRewardVideo("hint");
  } else if (engine::NetworkReachability::isReachable()) {
    showNotice(DialogType::videoLoading);
  } else {
    showNotice(DialogType::noInternet);
  }
}

void HintUI::onRewardVideoComplete(const std::string& from) {
  // This must stay equal to the tag offerVideo passes to showRewardVideo; completions with another
  // tag start no hint.
  if (from != "hint") return;
  startHint();
}

void HintUI::shake() {
  startCoroutine(shakeRoutine());
}

engine::Routine HintUI::shakeRoutine() {
  constexpr engine::TimeKind kReal = engine::TimeKind::Real;
  engine::GameObject& button = gameObject();
  // This only starts the tween. Each call is followed by a wait of the same length, so one scaling
  // ends before the next begins.
  auto scaleTo = [&](float s, float seconds) {
    engine::Tweens::scale(button, {s, s}, {.duration = seconds, .time = kReal});
  };
  scaleTo(0.8f, 0.1f);
  co_await engine::realSeconds(0.1f);
  scaleTo(1.2f, 0.1f);
  if (hintImg) {
    // The effect is sorted one above the button's canvas, or at 1 when there is no parent canvas.
    int order = 0;
    if (auto* canvas = button.getComponentInParent<engine::Canvas>()) order = canvas->sortingOrder;
    makeHudEffect(hintImgPartical, hintImg->gameObject(), order + 1);
  }
  co_await engine::realSeconds(0.1f);
  scaleTo(1.0f, 0.067f);
  co_await engine::realSeconds(0.067f);
  struct Turn {
    float degrees;
    float seconds;
  };
  // The angles are targets, not increments: 30 degrees in 0.05 s and then 60 degrees in 0.1 s keep
  // the same speed of 600 degrees per second.
  for (Turn turn : {Turn{30, 0.05f}, Turn{-30, 0.1f}, Turn{30, 0.1f}, Turn{0, 0.05f}}) {
    if (hintImg)
      engine::Tweens::rotate(hintImg->gameObject(), turn.degrees,
                             {.duration = turn.seconds, .time = kReal});
    co_await engine::realSeconds(turn.seconds);
  }
  // The delay counts from the end of the sequence, which takes 0.267 s of scaling and 0.3 s of
  // turning, so shakes start about 3.57 s apart.
  after(kShakeRepeat, [this] { shake(); });
}
