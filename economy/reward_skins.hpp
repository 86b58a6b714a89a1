#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "frontend/dialog_show.hpp"

// What the reward dialogs need from the skin catalogue, in one place.
namespace reward_skins {

// The daily skins in catalogue order ("2", "7", "22").
std::vector<std::string> daily();
// The lottery skins in catalogue order ("28", "24", "29").
std::vector<std::string> lottery();
// The first lottery skin the player does not have yet; empty once all are unlocked.
std::string firstLockedLotterySkin();
// The skin's thumbnail ("shortcut" of its sprite folder), or null.
engine::SpritePtr thumbnail(const std::string& id);
// Unlocks the skin and shows its celebration with the source and policy given.
void unlockAndCelebrate(const std::string& id, const std::string& from, DialogShow option);

}  // namespace reward_skins
