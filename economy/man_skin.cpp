/*
 * Keeps one sprite of a figure in step with the worn skin. It subscribes in awake, fetches the
 * sprite in start and again on each MAN_CHANGE, and unsubscribes in onDestroy.
 */
#include "economy/man_skin.hpp"

#include "core/message_manager.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

SPLASH_COMPONENT(ManSkin).field("key", &ManSkin::key);

namespace {

// Subscribing and unsubscribing both build their handler here, so the two name the same object and
// method.
MessageManager::funsig<> changeHandler(ManSkin* skin) {
  return MessageManager::funsig<>::bind(skin, &ManSkin::onManChange);
}

}  // namespace

void ManSkin::awake() {
  MessageManager::instance().Subscribe(MessageManager::Event::MAN_CHANGE, changeHandler(this));
}

void ManSkin::onDestroy() {
  MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_CHANGE, changeHandler(this));
}

void ManSkin::start() {
  onManChange();
}

void ManSkin::onManChange() {
  if (key.empty()) return;
  auto sprite = ManStyleManager::instance().getSkinSprite(key);
  // The sprite is assigned even when null, so a part the new skin lacks does not keep the old
  // picture. A SpriteRenderer takes precedence over an Image.
  if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>())
    renderer->sprite = sprite;
  else if (auto* image = gameObject().getComponent<engine::Image>())
    image->sprite = sprite;
}
