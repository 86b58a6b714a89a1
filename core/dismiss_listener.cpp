/*
 * Ties onItemClick to the dispatcher's onDismiss, remembering the dispatcher so that onDestroy
 * leaves the same one that listen joined.
 */
#include "core/dismiss_listener.hpp"

#include "engine/object/scene_manager.hpp"

bool DismissListener::listen() {
  ClickDismiss* dispatcher = engine::findObjectOfType<ClickDismiss>();
  if (!dispatcher) return false;
  // Leaving first keeps a repeated listen from subscribing this object twice.
  if (dispatcher_) dispatcher_->onDismiss.remove(this, &DismissListener::onItemClick);
  dispatcher_ = dispatcher;
  dispatcher->onDismiss.add(this, &DismissListener::onItemClick);
  return true;
}

void DismissListener::onDestroy() {
  if (dispatcher_) dispatcher_->onDismiss.remove(this, &DismissListener::onItemClick);
  dispatcher_.reset();
}
