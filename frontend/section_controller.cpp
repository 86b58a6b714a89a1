/*
 * Builds the section map when its scene starts. build runs as a coroutine: it writes the star
 * total, adds a tile per section and the closing tile, waits a frame for the layout, then scrolls
 * to scrollTarget and shows the star tip if one was requested. The tile order matters, because
 * scrollTarget's result is used as a child index.
 */
#include "frontend/section_controller.hpp"

#include <string>

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/scroll_to_child.hpp"
#include "frontend/section_item.hpp"

SPLASH_COMPONENT(SectionController)
    .base<BaseController>()
    .field("stars", &SectionController::stars)
    .field("sectionItemPrefab", &SectionController::sectionItemPrefab)
    .field("sectionItemSoonPrefab", &SectionController::sectionItemSoonPrefab)
    .field("scrollView", &SectionController::scrollView);

bool SectionController::showStarUnlockTip = false;

namespace {

constexpr const char* kLog = "section";

engine::GameObject* contentOf(engine::ScrollRect* view) {
  if (!view || !view->content) return nullptr;
  return &view->content->gameObject();
}

}  // namespace

std::size_t SectionController::scrollTarget() {
  const std::int32_t c = LevelManager::getContinueSectionIndex();
  const std::int32_t last = LevelManager::getSectionCount() - 1;
  const auto levels = static_cast<std::int32_t>(LevelManager::getSection(c).sceneName.size());
  // The closing tile follows the last section's, so its index is one higher: with five sections,
  // the last one holding 20 levels and an unlock level of 20, the result is 5 instead of 4.
  if (c == last && PrefManager::getUnlockLevel(c) >= levels) return static_cast<std::size_t>(c) + 1;
  return static_cast<std::size_t>(c);
}

void SectionController::start() {
  startCoroutine(build());
}

engine::Routine SectionController::build() {
  if (stars)
    stars->text = std::to_string(LevelManager::totalStarGeted()) + "/" +
                  std::to_string(LevelManager::totalStars());
  engine::GameObject* content = contentOf(scrollView.get());
  if (!content) {
    engine::Log::error(kLog, gameObject().path() + ": the section map has no scroll content");
    co_return;
  }
  for (std::int32_t i = 0; i < LevelManager::getSectionCount(); ++i) {
    engine::GameObject* tile = sectionItemPrefab.instantiate(content);
    if (!tile) break;
    // Has to be set before SectionItem::start, which reads the index to fill the tile.
    if (auto* item = tile->getComponent<SectionItem>()) item->sectionIndex = i;
  }
  sectionItemSoonPrefab.instantiate(content);
  // The layout places the tiles at the end of this frame.
  co_await engine::nextFrame();

  if (scrollView) ScrollToChild::scroll(*scrollView, scrollTarget());
  if (showStarUnlockTip) {
    // The flag is static and outlives the scene, so it is cleared here or the tip would return on
    // the next visit.
    showStarUnlockTip = false;
    // Captures nothing and looks the dialogs up when it fires, since they may be gone by then.
    after(kStarUnlockTipDelay, [] {
      if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT, "");
    });
  }
}
