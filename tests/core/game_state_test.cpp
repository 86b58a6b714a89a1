/*
 * Checks that the engine's reset also clears the game's static state, which would otherwise
 * outlive a run within one process. The test gives each static a value other than its fresh one,
 * calls the reset, and compares each with its starting value. A static added to the game needs a
 * line on both sides of the reset to be covered here.
 */
#include "core/game_state.hpp"

#include <gtest/gtest.h>

#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/hint_ui.hpp"
#include "core/level_manager.hpp"
#include "engine/runtime/runtime.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/home_controller.hpp"
#include "frontend/section_controller.hpp"
#include "services/rate_us_popup_controller.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using GameStateTest = testing_support::EngineTest;

// Whatever a run left in the process, the engine's reset gives the next one a fresh game.
TEST_F(GameStateTest, TheEnginesResetStartsTheGameOver) {
  GameController::starCount = 1;
  HintHelpter::reloadFromHintClick = true;
  HintHelpter::openEdit = true;
  HintUI::hintUsed = true;
  HomeController::isStarted = true;
  SectionController::showStarUnlockTip = true;
  ChannelController::channel = ChannelController::CHANNEL_CHINA;
  RateUsPopupController::_isTriggeredOnStart = true;
  LevelManager::sectionIndex(1);
  LevelManager::levelIndex(2);
  DialogController::instance = engine::createObject("Dialogs").addComponent<DialogController>();

  // A single call has to restore them all; the test resets nothing by hand.
  engine::Runtime::reset();

  // A fresh game starts at three stars, not zero, hence the 1 set above.
  EXPECT_EQ(GameController::starCount, 3);
  EXPECT_FALSE(HintHelpter::reloadFromHintClick);
  EXPECT_FALSE(HintHelpter::openEdit);
  EXPECT_FALSE(HintUI::hintUsed);
  EXPECT_FALSE(HomeController::isStarted);
  EXPECT_FALSE(SectionController::showStarUnlockTip);
  EXPECT_EQ(ChannelController::channel, ChannelController::CHANNEL_OVERSEA);
  EXPECT_FALSE(RateUsPopupController::_isTriggeredOnStart);
  EXPECT_EQ(LevelManager::sectionIndex(), 0);
  EXPECT_EQ(LevelManager::levelIndex(), 0);
  EXPECT_FALSE(DialogController::instance);
}

}  // namespace
