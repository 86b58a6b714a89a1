/*
 * Leads a button click and an accepted back key press through the same OnClick to the covered
 * scene change. The key counts only if no dialog is open now and none was open at the end of the
 * previous frame.
 */
#include "frontend/button_go_to_scene.hpp"

#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/scene_anim_cover_manager.hpp"

SPLASH_COMPONENT(ButtonGoToScene)
    .base<ButtonBase>()
    .field("scene", &ButtonGoToScene::scene)
    .field("acceptKeyBack", &ButtonGoToScene::acceptKeyBack);

namespace {

bool dialogOpen() {
  DialogController* controller = DialogController::instance.get();
  return controller && controller->IsDialogShowing();
}

}  // namespace

void ButtonGoToScene::start() {
  ButtonBase::start();
  // Without this the first update would see the default false even with a dialog already open.
  dialogOpenLastFrame_ = dialogOpen();
}

void ButtonGoToScene::update() {
  if (!acceptKeyBack || !engine::Input::backKeyDown()) return;
  if (dialogOpenLastFrame_ || dialogOpen()) return;
  OnClick();
}

void ButtonGoToScene::lateUpdate() {
  dialogOpenLastFrame_ = dialogOpen();
}

void ButtonGoToScene::OnClick() {
  SceneAnimCoverManager::Instance()->loadScene(scene);
}
