/*
 * Puts the game's process-wide statics back to the values they have in a fresh process. The reset
 * is hooked into the engine's own during static initialisation, so nobody has to call it by hand.
 * Managers that keep state of their own restore it through resetForTests; plain flags and instance
 * handles are assigned directly.
 */
#include "core/game_state.hpp"

#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/hint_ui.hpp"
#include "core/level_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/man_style_manager.hpp"
#include "economy/man_unlock_tip_manager.hpp"
#include "economy/path_helper.hpp"
#include "economy/purchaser.hpp"
#include "economy/remote_config.hpp"
#include "economy/sale_config.hpp"
#include "engine/runtime/reset_hooks.hpp"
#include "frontend/base_controller.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_man_unlock.hpp"
#include "frontend/home_controller.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/section_controller.hpp"
#include "services/rate_us_popup_controller.hpp"

namespace {

// The lambda runs once, while statics are initialised; the bool exists only to give that call a
// place to happen.
[[maybe_unused]] const bool registered = [] {
  engine::ResetHooks::add(&GameState::reset);
  return true;
}();

}  // namespace

// A new static that outlives a scene load belongs in this list too, or its last value carries over
// into the next run after a reset.
void GameState::reset() {
  LevelManager::resetForTests();
  RemoteConfig::resetForTests();
  SaleConfig::resetForTests();
  PathHelper::resetForTests();
  LocalizationManager::resetForTests();
  ManStyleManager::resetForTests();

  GameController::starCount = 3;
  HintHelpter::reloadFromHintClick = false;
  HintHelpter::openEdit = false;
  HintUI::hintUsed = false;
  HomeController::isStarted = false;
  SectionController::showStarUnlockTip = false;
  ChannelController::channel = ChannelController::CHANNEL_OVERSEA;
  RateUsPopupController::_isTriggeredOnStart = false;

  DialogController::instance = {};
  BaseController::dontDestroyInstance = {};
  Purchaser::instance = {};
  Purchaser::m_StoreController = nullptr;
  Purchaser::m_StoreExtensionProvider = nullptr;
  AdsControl::_instance = {};
  ManUnlockTipManager::_instance = {};
  DialogManUnlock::unlockManID = std::string(1, '0');
}
