/*
 * Takes a modal window from Show to its destruction. Show activates the object, triggers the
 * opening animation and stops game time. Close gives the time scale back or hands it to the dialog
 * above, starts the hide animation and fires onDialogClosed; DoClose then destroys the object.
 * Show can run again when a covered dialog returns to the front, so flags keep the one-time steps
 * from repeating.
 */
#include "frontend/dialog.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "frontend/sound_manager.hpp"

namespace {

bool playsPopup(DialogType type) {
  switch (type) {
    case DialogType::Loading:
    case DialogType::win:
    case DialogType::lose:
    case DialogType::lotteryTripple:
      return false;
    default:
      return true;
  }
}

}  // namespace

SPLASH_COMPONENT(Dialog)
    .field("anim", &Dialog::anim)
    .field("hidingAnimation", &Dialog::hidingAnimation)
    .field("dialogType", &Dialog::dialogType)
    .field("closeOnBack", &Dialog::closeOnBack)
    .field("from", &Dialog::from);
SPLASH_METHOD(Dialog, Close);
SPLASH_METHOD(Dialog, OnBackPressed);

void Dialog::awake() {
  if (!anim) anim = getComponent<engine::Animator>();
}

void Dialog::start() {
  auto* canvas = getComponent<engine::Canvas>();
  if (!canvas) canvas = gameObject().getComponentInChildren<engine::Canvas>(true);
  if (canvas) canvas->worldCamera = engine::Camera::main();
}

void Dialog::update() {
  if (!closeOnBack || !engine::Input::backKeyDown()) return;
  DialogController* controller = DialogController::instance.get();
  if (!controller || !controller->isTopDialog(dialogType)) return;
  // Of two open dialogs of the same kind only the one in front answers.
  if (controller->current.get() != this) return;
  // Asked last because it uses up the press for this frame; a dialog that will not answer must not
  // take it.
  if (!controller->takeBackKey()) return;
  OnBackPressed();
}

void Dialog::Show() {
  if (!showCalled && playsPopup(dialogType))
    SoundManager::Instance()->playSound(SoundManager::Sound::popup);
  gameObject().setActive(true);
  // Without an animator in its Idle state there is no opening animation, and onDialogOpened does
  // not fire either.
  if (anim && IsIdle() && !showedAnim) {
    showedAnim = true;
    anim->setTrigger("show");
    onDialogOpened(this);
  }
  // On a later Show the time scale is already 0; saving that would leave the game frozen after the
  // close.
  if (!showCalled) {
    showCalled = true;
    TimeScalePre = engine::Time::timeScale();
    engine::Time::timeScale(0);
  }
}

void Dialog::OnBackPressed() {
  Close();
}

void Dialog::Close() {
  // A second close (a button pressed during the hide animation, a scene change) would give
  // the time scale back twice and destroy twice.
  if (closeStarted_) return;
  closeStarted_ = true;

  // A dialog that was never shown took nothing from the time scale.
  if (showCalled) {
    DialogController* controller = DialogController::instance.get();
    // With another dialog above, time has to stay stopped, so the saved scale moves to that dialog
    // instead of being applied.
    if (!controller || !controller->handOverTimeScale(*this)) engine::Time::timeScale(TimeScalePre);
  }

  if (anim && IsIdle() && hidingAnimation) {
    anim->setTrigger("hide");
    // Real time, since the time scale can still be 0 here and a game-time timer would then not
    // advance.
    after(
        hidingAnimation->length, [this] { DoClose(); }, engine::TimeKind::Real);
  } else {
    DoClose();
  }
  // Fires as closing starts when there is a hide animation, but after DoClose when there is none.
  onDialogClosed(this);
}

void Dialog::DoClose() {
  if (doCloseCalled_) return;
  doCloseCalled_ = true;
  engine::destroy(gameObject());
  onDialogCompleteClosed();
}

void Dialog::closeBeforeSceneLoad() {
  if (cover_) return;
  cover_ = SceneAnimCoverManager::Instance();
  if (cover_) cover_->actionBeforeLoadScene.add(this, &Dialog::Close);
}

void Dialog::onDestroy() {
  if (cover_) cover_->actionBeforeLoadScene.remove(this, &Dialog::Close);
}

void Dialog::Hide() {
  gameObject().setActive(false);
}

bool Dialog::IsIdle() {
  if (!anim) return false;
  info = anim->getCurrentAnimatorStateInfo(0);
  return info.isName("Idle");
}
