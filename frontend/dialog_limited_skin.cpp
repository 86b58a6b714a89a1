/*
 * Shows the promoted skin on a figure and grants it when a video reward arrives for this dialog.
 * The reward comes through the AdsControl signal, held from awake to onDestroy. The handler
 * unlocks the skin, records the promotion as taken and hands over to DialogManUnlock through the
 * controller.
 */
#include "frontend/dialog_limited_skin.hpp"

#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_man_unlock.hpp"

SPLASH_COMPONENT(DialogLimitedSkin)
    .base<Dialog>()
    .field("man", &DialogLimitedSkin::man)
    .field("partical", &DialogLimitedSkin::partical);
SPLASH_METHOD(DialogLimitedSkin, onVideoClick);

void DialogLimitedSkin::awake() {
  Dialog::awake();
  if (auto* ads = AdsControl::Instance()) {
    ads_ = engine::Ref<AdsControl>(ads);
    ads->onRewardVideoComplete.add(this, &DialogLimitedSkin::onRewardVideoComplete);
  }
}

void DialogLimitedSkin::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogLimitedSkin::onRewardVideoComplete);
  Dialog::onDestroy();
}

void DialogLimitedSkin::start() {
  Dialog::start();
  auto* canvas = gameObject().getComponent<engine::Canvas>();
  const std::int32_t order = canvas ? canvas->sortingOrder : 0;
  if (auto promote = ManStyleManager::instance().getPromoteMan(); promote && man)
    DialogManUnlock::redeal(*man, order, promote->manID);
  // One step above the dialog's own canvas, so at canvas order 10 the particles draw at 11.
  if (partical) partical->sortingOrder = order + 1;
}

void DialogLimitedSkin::onVideoClick() {
  videoClicked = true;
}

void DialogLimitedSkin::onRewardVideoComplete(const std::string& from) {
  if (from != "Promote_dialog") return;
  Close();
  // The promotion is read again because it may be gone since start; in that case the dialog closes
  // and nothing is unlocked.
  auto promote = ManStyleManager::instance().getPromoteMan();
  if (!promote) return;
  PrefManager::unlockMan(promote->manID);
  PrefManager::setPromoteManUnlocked();
  // Must be set before ShowDialog, because DialogManUnlock dresses its figure from this static id
  // when it starts.
  DialogManUnlock::unlockManID = promote->manID;
  if (auto* dialogs = DialogController::instance.get())
    dialogs->ShowDialog(DialogType::manUnlock, DialogShow::OVER_CURRENT, "");
}
