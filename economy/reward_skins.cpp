#include "economy/reward_skins.hpp"

#include <algorithm>

#include "core/pref_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"

// The skin catalogue, its sprite cache and the celebration dialog come with the skins; until
// then the reward dialogs read the ids of the catalogue's daily and lottery entries from here
// and show the plain celebration dialog.

namespace reward_skins {

std::vector<std::string> daily() {
  return {"2", "7", "22"};
}

std::vector<std::string> lottery() {
  return {"28", "24", "29"};
}

std::string firstLockedLotterySkin() {
  const std::vector<std::string> unlocked = PrefManager::getUnlockedMan();
  for (const std::string& id : lottery())
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) return id;
  return {};
}

engine::SpritePtr thumbnail(const std::string& id) {
  return engine::Resources::load<engine::Sprite>("Man/man" + id + "/shortcut");
}

void unlockAndCelebrate(const std::string& id, const std::string& from, DialogShow option) {
  PrefManager::unlockMan(id);
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("dialog", "no DialogController in the scene; skin " + id +
                                     " is unlocked without its celebration");
    return;
  }
  dialogs->ShowDialog(DialogType::manUnlock, option, from);
}

}  // namespace reward_skins
