/*
 * Dresses one day cell when it starts, comparing its index with the stored number of claimed days.
 * The index and the prize value must be set before start runs, because nothing here refreshes the
 * cell later: a claim made while it is on screen does not change its look.
 */
#include "economy/daily_reward_item.hpp"

#include "core/pref_manager.hpp"
#include "economy/reward_skins.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(DailyRewardItem)
    .field("imgs", &DailyRewardItem::imgs)
    .field("txts", &DailyRewardItem::txts)
    .field("bg", &DailyRewardItem::bg)
    .field("hasClaimed", &DailyRewardItem::hasClaimed)
    .field("canClaim", &DailyRewardItem::canClaim)
    .field("futureClaim", &DailyRewardItem::futureClaim)
    .field("index", &DailyRewardItem::index)
    .field("day", &DailyRewardItem::day)
    .field("valueObj", &DailyRewardItem::valueObj);

void DailyRewardItem::start() {
  if (day) day->text = LocalizationManager::Instance()->getLocalizeStringFormat("Day", index + 1);
  const std::int32_t claimed = PrefManager::getDailyRewardClaimCount();
  if (bg) {
    // Only the count decides, not the date: with 2 days claimed, cells 0 and 1 are dimmed, cell 2
    // is claimable and the rest are future.
    if (index == claimed) {
      bg->sprite = canClaim;
    } else if (index < claimed) {
      bg->sprite = hasClaimed;
      for (auto& img : imgs)
        if (img) img->color.a = kClaimedAlpha;
      for (auto& txt : txts)
        if (txt) txt->color.a = kClaimedAlpha;
    } else {
      bg->sprite = futureClaim;
    }
  }
  if (!valueObj) return;
  // The image is tried first, so an object with both components shows the thumbnail and keeps its
  // text.
  if (auto* image = valueObj->getComponent<engine::Image>()) {
    image->sprite = reward_skins::thumbnail(value);
  } else if (auto* text = valueObj->getComponent<engine::Text>()) {
    text->text = value;
  }
}
