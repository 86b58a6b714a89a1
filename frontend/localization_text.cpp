/*
 * Keeps a Text in step with the language: it subscribes on waking, fills the text at once, and
 * refreshes on later changes.
 */
#include "frontend/localization_text.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/ui/text.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(LocalizationText).field("key", &LocalizationText::key);

void LocalizationText::awake() {
  LocalizationManager::Instance()->onLanguageChanged.add(this, &LocalizationText::refresh);
  refresh();
}

void LocalizationText::onDestroy() {
  // The manager outlives the scene and must not call a destroyed component.
  LocalizationManager::Instance()->onLanguageChanged.remove(this, &LocalizationText::refresh);
}

void LocalizationText::refresh() {
  if (auto* text = getComponent<engine::Text>())
    text->text = LocalizationManager::Instance()->getLocalizeString(key);
}
