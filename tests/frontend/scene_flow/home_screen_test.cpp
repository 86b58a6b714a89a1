/*
 * Enters Home under different stored preferences and checks what it opens by itself and where its
 * buttons lead. A delayed check leaves nothing to look at while it waits, so the tests count the
 * engine's pending timers and expect one fewer once it has run. Preferences and static switches
 * are set before the scene is entered, so that its start-up sees them. Handlers are called on the
 * controller itself, and their effect is read from the current dialog or from the list of
 * requested scenes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/time/timers.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_type.hpp"
#include "frontend/home_controller.hpp"
#include "services/rate_us_popup_controller.hpp"
#include "tests/frontend/scene_flow/scene_flow_fixture.hpp"

class HomeScreenTest : public SceneFlowTest {
 protected:
  HomeController* home() { return engine::findObjectOfType<HomeController>(); }
};

// Until the sale is bought it comes first; the daily reward is looked at 0.05 s after it closed.
TEST_F(HomeScreenTest, TheSaleComesFirstAndTheDailyRewardAfterIt) {
  ASSERT_TRUE(enter("Home", 2));
  ASSERT_EQ(currentDialog(), static_cast<int>(DialogType::sale));
  frames(30);
  // Taken while the dialog is still open, so that the rise measured below comes from closing it.
  const std::size_t before = engine::Timers::pendingCount();
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::sale)) << "no check while it is open";

  DialogController::instance->CloseCurrentDialog();
  const std::size_t afterClose = engine::Timers::pendingCount();
  EXPECT_GT(afterClose, before) << "the check is waiting";
  frames(4);  // 0.067 s of real time: the check is due, the hide animation is not over
  EXPECT_EQ(engine::Timers::pendingCount(), afterClose - 1) << "the check has run";
}

TEST_F(HomeScreenTest, WithTheSaleBoughtOnlyTheDailyRewardIsLookedAtAfterAFifthOfASecond) {
  PrefManager::setSaleBoughted();
  // With today as the last claim day the reward is not due, so the check can run and still leave
  // no dialog.
  PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());
  ASSERT_TRUE(enter("Home", 1));
  EXPECT_EQ(currentDialog(), -1) << "no sale dialog";
  const std::size_t pending = engine::Timers::pendingCount();
  ASSERT_GE(pending, 1u);
  // Six frames stay short of the 0.2 s delay and eighteen go past it: the count must first hold,
  // then drop by exactly one.
  frames(6);  // 0.1 s
  EXPECT_EQ(engine::Timers::pendingCount(), pending);
  frames(12);  // 0.3 s in all
  EXPECT_EQ(engine::Timers::pendingCount(), pending - 1);
  EXPECT_EQ(currentDialog(), -1) << "the daily reward is not due";
}

TEST_F(HomeScreenTest, TheOpinionPromptIsOfferedOnTheFirstVisitOfARunOnly) {
  // Counted in memory (the default), the prompt's counter shows each offer of the run.
  ASSERT_TRUE(enter("Home"));
  ASSERT_NE(RateUsPopupController::instance(), nullptr);
  EXPECT_EQ(RateUsPopupController::instance()->eventsCounter(), 1);
  EXPECT_TRUE(HomeController::isStarted);
  // The static flag outlives the scene, so a second visit finds it set and the counter stays at 1.
  ASSERT_TRUE(enter("Home"));
  EXPECT_EQ(RateUsPopupController::instance()->eventsCounter(), 1);
}

TEST_F(HomeScreenTest, PlayContinuesTheGameAndLevelsOpensTheMap) {
  PrefManager::setSaleBoughted();
  // Indices start at 0, so an unlock index of 2 means the third level, fall_3.
  PrefManager::setUnlockLevel(0, 2);
  ASSERT_TRUE(enter("Home"));
  home()->onPlay();
  // The request is listed as soon as the handler returns; the change of scene itself needs frames,
  // hence runUntilIn below.
  EXPECT_EQ(requested(), std::vector<std::string>{"fall_3"});
  EXPECT_TRUE(runUntilIn("fall_3"));

  ASSERT_TRUE(enter("Home"));
  home()->onLevel();
  EXPECT_TRUE(runUntilIn("Section"));
}

TEST_F(HomeScreenTest, TheCoinButtonOpensTheShopOverTheScreen) {
  PrefManager::setSaleBoughted();
  ASSERT_TRUE(enter("Home"));
  home()->onCoinClick();
  frames(1);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::shop));
}

TEST_F(HomeScreenTest, TheChinaChannelHasNoStore) {
  ChannelController::channel = ChannelController::CHANNEL_CHINA;
  PrefManager::setSaleBoughted();
  ASSERT_TRUE(enter("Home"));
  HomeController* h = home();
  ASSERT_TRUE(h->shop && h->removeAds);
  EXPECT_FALSE(h->shop->activeSelf());
  EXPECT_FALSE(h->removeAds->activeSelf());
  // Called although the button is hidden: the handler has to refuse on this channel by itself.
  h->onCoinClick();
  frames(1);
  EXPECT_EQ(currentDialog(), -1);
}
