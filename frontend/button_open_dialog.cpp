/*
 * Asks the scene's DialogController for a dialog of the configured kind, show mode and origin on
 * each click. The controller is looked up per click, and without one the click only logs an error.
 */
#include "frontend/button_open_dialog.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"

SPLASH_COMPONENT(ButtonOpenDialog)
    .base<ButtonBase>()
    // "type" names the component itself in scene files.
    .field("dialogType", &ButtonOpenDialog::type)
    .field("showType", &ButtonOpenDialog::showType)
    .field("from", &ButtonOpenDialog::from);

void ButtonOpenDialog::OnClick() {
  DialogController* controller = DialogController::instance.get();
  if (!controller) {
    engine::Log::error("ui", "ButtonOpenDialog on '" + gameObject().path() +
                                 "': the scene has no DialogController for " +
                                 std::string(dialogTypeName(type)));
    return;
  }
  controller->ShowDialog(type, showType, from);
}
