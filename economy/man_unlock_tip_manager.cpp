#include "economy/man_unlock_tip_manager.hpp"

ManUnlockTipManager* ManUnlockTipManager::instance() {
  static ManUnlockTipManager manager;
  return &manager;
}

bool ManUnlockTipManager::showManUnlockTip() {
  return false;
}
