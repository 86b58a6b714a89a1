/*
 * Fills the level screen of the current section. start decodes the section's pictures before it
 * launches build, so the art is ready when the cells ask for it. build writes the progress texts,
 * creates one cell per level, waits a frame and scrolls to the cell that scrollTarget picks.
 * Missing texts or images are skipped, but without scroll content it logs an error and stops
 * before making cells.
 */
#include "frontend/level_controller.hpp"

#include <algorithm>
#include <string>

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/level_art.hpp"
#include "frontend/level_item.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/scroll_to_child.hpp"

SPLASH_COMPONENT(LevelController)
    .base<BaseController>()
    .field("levelItemPrefab", &LevelController::levelItemPrefab)
    .field("scrollView", &LevelController::scrollView)
    .field("stars", &LevelController::stars)
    .field("progressTxt", &LevelController::progressTxt)
    .field("progressImg", &LevelController::progressImg)
    .field("title", &LevelController::title)
    .field("levelProgressTxt", &LevelController::levelProgressTxt);

namespace {

std::string fraction(std::int32_t part, std::int32_t whole) {
  return std::to_string(part) + "/" + std::to_string(whole);
}

}  // namespace

std::size_t LevelController::scrollTarget() {
  const auto n = static_cast<std::int32_t>(LevelManager::getCurrentSection().sceneName.size());
  const std::int32_t u = PrefManager::getUnlockLevel(LevelManager::sectionIndex());
  // With 20 levels, an unlock index of 7 gives cell 7, and 20, reached once the last level is won,
  // gives 19. An empty section would give -1, which the outer max turns into 0 before the unsigned
  // cast.
  return static_cast<std::size_t>(std::max(0, std::min(u, n - 1)));
}

void LevelController::start() {
  // The levels of this grid load without decoding; a section's art is decoded once.
  decodeSectionPictures(LevelManager::sectionIndex());
  startCoroutine(build());
}

engine::Routine LevelController::build() {
  const LevelManager::Section& s = LevelManager::getCurrentSection();
  const std::int32_t u = PrefManager::getUnlockLevel(LevelManager::sectionIndex());
  const auto n = static_cast<std::int32_t>(s.sceneName.size());
  if (title) title->text = LocalizationManager::Instance()->getLocalizeString(s.name);
  if (stars) stars->text = fraction(LevelManager::totalStarGeted(), LevelManager::totalStars());
  if (progressTxt) progressTxt->text = fraction(s.starGeted, s.totalStars);
  // Five of 20 levels fill a quarter of the bar. The casts avoid integer division, and an empty
  // section shows 0 instead of dividing by zero.
  if (progressImg)
    progressImg->fillAmount =
        n > 0 ? std::clamp(static_cast<float>(u) / static_cast<float>(n), 0.0f, 1.0f) : 0.0f;
  if (levelProgressTxt) levelProgressTxt->text = fraction(u, n);

  engine::RectTransform* content = scrollView ? scrollView->content.get() : nullptr;
  if (!content) {
    engine::Log::error("level", gameObject().path() + ": the level grid has no scroll content");
    co_return;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    engine::GameObject* cell = levelItemPrefab.instantiate(&content->gameObject());
    // The next cell would come from the same template, so one failure ends the loop.
    if (!cell) break;
    // LevelItem::start works from this index, so it has to be set before that runs.
    if (auto* item = cell->getComponent<LevelItem>()) item->levelIndex = i;
    cell->transform().localScale({1, 1});
  }
  // Scrolling waits a frame so that the new cells can take their places first.
  co_await engine::nextFrame();

  ScrollToChild::scroll(*scrollView, scrollTarget());
}
