/*
 * Keeps an Image in step with the language: it subscribes on waking, fills the picture at once,
 * and refreshes on later changes.
 */
#include "frontend/localization_image.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/ui/image.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(LocalizationImage).field("key", &LocalizationImage::key);

void LocalizationImage::awake() {
  LocalizationManager::Instance()->onLanguageChanged.add(this, &LocalizationImage::refresh);
  refresh();
}

void LocalizationImage::onDestroy() {
  // The manager outlives the scene, so a subscription left behind would call a destroyed
  // component.
  LocalizationManager::Instance()->onLanguageChanged.remove(this, &LocalizationImage::refresh);
}

void LocalizationImage::refresh() {
  if (auto* image = getComponent<engine::Image>()) {
    image->sprite = LocalizationManager::Instance()->getLocalizeSprite(key);
    image->setNativeSize();
  }
}
