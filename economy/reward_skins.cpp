/*
 * Answers which skins the reward dialogs can give and hands one over. The lists come from
 * ManStyleManager by type and the ownership from PrefManager, both asked anew on each call, so
 * nothing is cached here. Unlocking writes the player record first and then asks the
 * DialogController for the celebration.
 */
#include "economy/reward_skins.hpp"

#include <algorithm>

#include "core/pref_manager.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_man_unlock.hpp"

namespace {

std::vector<std::string> idsOf(std::int32_t type) {
  std::vector<std::string> ids;
  for (const ManConfig& man : ManStyleManager::instance().getMansByType(type))
    ids.push_back(man.manID);
  return ids;
}

}  // namespace

namespace reward_skins {

std::vector<std::string> daily() {
  return idsOf(ManConfig::TYPE_DAILY);
}

std::vector<std::string> lottery() {
  return idsOf(ManConfig::TYPE_LOTTERY);
}

std::string firstLockedLotterySkin() {
  // Read once before the loop, since the list does not change while searching. Catalogue order
  // decides which locked skin is returned.
  const std::vector<std::string> unlocked = PrefManager::getUnlockedMan();
  for (const std::string& id : lottery())
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) return id;
  return {};
}

engine::SpritePtr thumbnail(const std::string& id) {
  return ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, id);
}

void unlockAndCelebrate(const std::string& id, const std::string& from, DialogShow option) {
  // Comes before the dialog lookup so that the player keeps the skin even when no celebration can
  // be shown.
  PrefManager::unlockMan(id);
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("dialog", "no DialogController in the scene; skin " + id +
                                     " is unlocked without its celebration");
    return;
  }
  // The id travels through this static member, not through ShowDialog's arguments, so it has to be
  // set before the call.
  DialogManUnlock::unlockManID = id;
  dialogs->ShowDialog(DialogType::manUnlock, option, from);
}

}  // namespace reward_skins
