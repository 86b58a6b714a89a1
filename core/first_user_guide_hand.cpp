/*
 * Subscribes to the scene's ClickDismiss at start and hides its object when a removal is
 * announced; without a dispatcher the hand stays.
 */
#include "core/first_user_guide_hand.hpp"

#include "core/click_dismiss.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"

SPLASH_COMPONENT(FirstUserGuideHand);

void FirstUserGuideHand::start() {
  dispatcher_ = engine::findObjectOfType<ClickDismiss>();
  if (dispatcher_) dispatcher_->onDismiss.add(this, &FirstUserGuideHand::onDismiss);
}

void FirstUserGuideHand::onDestroy() {
  // Hiding does not unsubscribe, so the hand must leave here or the dispatcher would keep calling
  // a destroyed object.
  if (dispatcher_) dispatcher_->onDismiss.remove(this, &FirstUserGuideHand::onDismiss);
}

void FirstUserGuideHand::onDismiss(engine::GameObject* /*removed*/) {
  gameObject().setActive(false);
}
