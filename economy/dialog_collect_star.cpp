#include "economy/dialog_collect_star.hpp"

#include "core/game_controller.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "engine/time/timers.hpp"
#include "frontend/dialog_controller.hpp"

SPLASH_COMPONENT(DialogCollectStar).base<Dialog>().field("stars", &DialogCollectStar::stars);
SPLASH_METHOD(DialogCollectStar, onSkip);

void DialogCollectStar::start() {
  Dialog::start();
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->setActive(static_cast<std::int32_t>(i) < GameController::starCount);
}

void DialogCollectStar::onSkip() {
  if (isClosing()) return;
  Close();
  // The dialog may be gone before the delay ends, so the level's dialog controller owns the
  // wait: leaving the level still drops it.
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("dialog", "no DialogController in the scene; win dialog not shown");
    return;
  }
  engine::Ref<DialogController> owner(dialogs);
  engine::Timers::after(
      dialogs, kWinDelay,
      [owner] {
        if (owner)
          owner->ShowDialog(owner->GetDialog(DialogType::win, ""), DialogShow::REPLACE_CURRENT);
      },
      engine::TimeKind::Real);
}

void DialogCollectStar::OnBackPressed() {
  onSkip();
}
