/*
 * Opens the collect-star offer with a given number of stars and checks the dialog stack and the
 * stored record once it has been answered. The parameterised test leaves the offer in one way per
 * Case and expects the win dialog alone on the stack. The other two tests do what must not end the
 * offer: a collect click that gets no video, and a finished video reported for another source.
 * Each test has an AdsControl object in the scene, through which finished videos are reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_controller.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/dialog_collect_star.hpp"
#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// However the collect-star offer is left, the win dialog follows and stores the completion;
// the video raises it to three stars first.
enum class Way { NoThanks, BackKey, Video };

struct Case {
  const char* name;
  Way way;
  int stars;  // earned in play
  // Stars expected in the record afterwards: the same as `stars`, or 3 after the video.
  int stored;
};

const Case kCases[] = {
    {"NoThanks1", Way::NoThanks, 1, 1}, {"NoThanks2", Way::NoThanks, 2, 2},
    {"BackKey1", Way::BackKey, 1, 1},   {"BackKey2", Way::BackKey, 2, 2},
    {"Video1", Way::Video, 1, 3},       {"Video2", Way::Video, 2, 3},
};

class CollectStarLeaving : public LevelEndTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    engine::createObject("AdsControl").addComponent<AdsControl>();
  }
};

TEST_P(CollectStarLeaving, GoesOnToTheWinDialogWhichStoresTheProgress) {
  const Case& c = GetParam();
  playing(0, 1);
  // The record of a player who wins level index 1 for the first time: one level unlocked past the
  // first and one passed, so the win must move both numbers from 1 to 2.
  PrefManager::setUnlockLevel(0, 1);
  PrefManager::setLevelPassed(1);
  // Starts above zero so that a reset can be told from no change: the video brings it to 0, the
  // other ways leave it at 2.
  PrefManager::setCollectStarShowCount(2);
  auto* offer = DialogCollectStar::showResult(c.stars);
  ASSERT_NE(offer, nullptr);
  seconds(0.5f);
  switch (c.way) {
    case Way::NoThanks:
      click(*offer, "Frame/BtnNothanks");
      break;
    case Way::BackKey:
      engine::Input::pushKey(engine::KeyCode::Escape, true);
      // One frame runs with the key down, so the press can be handled before the release follows.
      frames(1);
      engine::Input::pushKey(engine::KeyCode::Escape, false);
      break;
    case Way::Video:
      // Reports the video as finished under the offer's own source name; no ad has to play.
      AdsControl::Instance()->onRewardVideoComplete(DialogCollectStar::kVideoSource);
      break;
  }
  seconds(1.0f);
  ASSERT_TRUE(controller->isTopDialog(DialogType::win)) << c.name;
  EXPECT_EQ(controller->dialogs.size(), 1u) << "the offer is off the stack";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(PrefManager::getStar(0, 1), c.stored);
  EXPECT_EQ(PrefManager::getUnlockLevel(0), 2);
  EXPECT_EQ(PrefManager::getLevelPassed(), 2);
  EXPECT_EQ(PrefManager::getCollectStarShowCount(), c.way == Way::Video ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, CollectStarLeaving, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, TheCollectButtonWithoutAVideoTellsWhyAndKeepsTheOffer) {
  engine::createObject("AdsControl").addComponent<AdsControl>();
  playing(0, 1);
  auto* offer = DialogCollectStar::showResult(2);
  ASSERT_NE(offer, nullptr);
  seconds(0.5f);
  click(*offer, "Frame/BtnCollect");
  seconds(0.5f);
  // The notice over the offer, which stays below it.
  ASSERT_EQ(controller->dialogs.size(), 2u);
  EXPECT_EQ(controller->dialogs[0]->dialogType, DialogType::collectStar);
  // Either notice will do, because the fixture sets no reachability override and the result may
  // depend on the machine's connection.
  EXPECT_TRUE(controller->isTopDialog(DialogType::videoLoading) ||
              controller->isTopDialog(DialogType::noInternet));
  EXPECT_EQ(offer->starCount, 2) << "no stars without the video";
}

TEST_F(LevelEndTest, AVideoOfAnotherSourceLeavesTheOfferAlone) {
  engine::createObject("AdsControl").addComponent<AdsControl>();
  auto* offer = DialogCollectStar::showResult(1);
  ASSERT_NE(offer, nullptr);
  seconds(0.5f);
  AdsControl::Instance()->onRewardVideoComplete("Win");
  seconds(0.5f);
  EXPECT_TRUE(controller->isTopDialog(DialogType::collectStar));
  EXPECT_EQ(offer->starCount, 1);
}

}  // namespace
