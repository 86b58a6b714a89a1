/*
 * Turns each touch that began this frame into at most one removal. update passes the screen point
 * to dispatchTouch, which converts it to world space and walks the colliders found there; the
 * first acceptable clickable goes to dismiss and ends the walk, while other colliders met on the
 * way go to countUselessClick. dismiss removes the object and starts the Man's countdown.
 */
#include "core/click_dismiss.hpp"

#include "core/constants.hpp"
#include "core/hint_helpter.hpp"
#include "core/man.hpp"
#include "core/props/balloon.hpp"
#include "core/time_dismiss_appear.hpp"
#include "core/useless_click_hint.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(ClickDismiss)
    .field("uselessClickHint", &ClickDismiss::uselessClickHint)
    .field("particles", &ClickDismiss::particles);

namespace {

bool dialogShowing() {
  DialogController* dialogs = DialogController::instance.get();
  return dialogs && dialogs->IsDialogShowing();
}

}  // namespace

void ClickDismiss::start() {
  hintHelper = engine::findObjectOfType<HintHelpter>();
}

void ClickDismiss::update() {
  // Only fingers that went down this frame query the physics; nothing is polled otherwise.
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.phase != engine::TouchPhase::Began) continue;
    // The level stands still under a dialog, so its taps must not reach the pieces either.
    if (dialogShowing()) continue;
    dispatchTouch(touch.position);
  }
}

bool ClickDismiss::dispatchTouch(engine::Vec2 screenPoint) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Vec2 world = camera->screenToWorldPoint(engine::Vec3(screenPoint)).xy();
  // Taken as references: dismissing a hit may deactivate or destroy the ones after it.
  std::vector<engine::Ref<engine::Collider2D>> hits;
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world))
    hits.emplace_back(c);
  for (auto& hit : hits) {
    // A reference reads empty once its object is destroyed, so such a hit is passed over.
    if (!hit) continue;
    engine::GameObject& object = hit->gameObject();
    if (object.compareTag(Constants::Tag::Tag_Clickable)) {
      // While a hint runs, only the object that check accepts may go. A refused clickable is not
      // counted as useless, and the walk goes on to the next collider.
      if (hintHelper && hintHelper->isInHint && !hintHelper->check(&object)) continue;
      dismiss(object);
      return true;
    }
    // Counted per collider, not per tap: one tap over two other colliders adds two, even if a
    // clickable follows them in the list.
    countUselessClick();
  }
  return false;
}

void ClickDismiss::dismiss(engine::GameObject& object) {
  engine::Ref<engine::GameObject> tapped(&object);
  if (particles) engine::SceneFiles::instantiate(particles.path, object.transform().position(), 0);
  // With a TimeDismissAppear, onClick takes over: this branch neither switches the object off, nor
  // plays a sound, nor calls onDismiss itself.
  if (auto* appear = object.getComponent<TimeDismissAppear>()) {
    appear->onClick();
  } else {
    object.setActive(false);
    SoundManager::Instance()->playSound(object.getComponent<Balloon>()
                                            ? SoundManager::Sound::ballon
                                            : SoundManager::Sound::redClick);
    onDismiss(tapped.get());
  }
  if (Man* man = engine::findObjectOfType<Man>()) man->startCountdown();
}

void ClickDismiss::countUselessClick() {
  if (dialogShowing()) return;
  ++uselessClickCount;
  // Each count expires by itself after 2 s, so the total covers a sliding window. Clicks at 0, 0.5
  // and 1.5 s reach 3 and show the hint; clicks at 0, 1 and 2.5 s never pass 2.
  after(2.0f, [this] { --uselessClickCount; });
  if (uselessClickCount >= 3 && uselessClickHint) uselessClickHint->showHint();
}
