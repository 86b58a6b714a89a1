#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "frontend/dialog_type.hpp"

class SceneAnimCoverManager;

// Base of every modal window. It plays the opening and closing animations, stops game time
// while it is shown, closes on the back key and tells the controller when it opens and closes.
// The controller shows it (DialogController::ShowDialog); it destroys itself when closed.
class Dialog : public engine::Behaviour {
 public:
  // Taken from the dialog's own object when none is assigned. States "Idle"; triggers "show"
  // and "hide".
  engine::Ref<engine::Animator> anim = {};
  // Its length is the wait between the start of closing and the destruction.
  engine::AnimationClipPtr hidingAnimation = {};

  engine::Multicast<void(Dialog*)> onDialogOpened;   // the opening animation started
  engine::Multicast<void(Dialog*)> onDialogClosed;   // closing started
  engine::Multicast<void()> onDialogCompleteClosed;  // the object is gone

  DialogType dialogType = DialogType::shop;
  bool closeOnBack = true;
  // What opened the dialog ("click", "NoCoins", "Auto"...).
  std::string from = {};

  bool showedAnim = false;
  // The time scale in force when the dialog was first shown, given back on close.
  float TimeScalePre = 1.0f;
  bool showCalled = false;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  virtual void Show();
  virtual void OnBackPressed();
  virtual void Close();
  virtual void DoClose();

  // Deactivates the dialog without closing it (a STACK successor covers it).
  void Hide();
  bool IsIdle();

  // Close has run: the hide animation plays and the dialog is already off the stack.
  bool isClosing() const { return closeStarted_; }

 protected:
  // For dialogs that must not outlive their scene: a covered scene change closes them first.
  // Called from the creation hook; the subscription ends with the dialog.
  void closeBeforeSceneLoad();

 private:
  engine::AnimatorStateInfo info = {};
  bool closeStarted_ = false;
  bool doCloseCalled_ = false;
  engine::Ref<SceneAnimCoverManager> cover_ = {};
};
