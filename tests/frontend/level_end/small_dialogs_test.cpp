/*
 * Covers the star unlock tip, the hint guide and the notices shown when no video is ready. Each
 * test opens a dialog through the fixture, lets it run its first frame, clicks, and then reads
 * which dialog is on top and what was stored. The notice test runs once per network state and
 * stacks the notice over the hint guide.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_controller.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/button_video.hpp"
#include "engine/net/reachability.hpp"
#include "engine/ui/button.hpp"
#include "frontend/dialog_hint_guide.hpp"
#include "frontend/dialog_star_unlock_tip.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// Needs of the test catalogue: section 1 opens at 6 stars; there is no section 2.
TEST_F(LevelEndTest, StarUnlockTipWithoutASectionShowsTheOneAfterWhereThePlayerGoesOn) {
  auto* tip = show<DialogStarUnlockTip>(DialogType::starUnlockTip);
  frames(1);
  EXPECT_EQ(tip->sectionIndex, 1);
  EXPECT_EQ(text(*tip, "Frame/Need/Count"), "6");
}

TEST_F(LevelEndTest, StarUnlockTipShowsTheSectionItWasGiven) {
  controller->ShowDialog(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT, "");
  auto* tip = dynamic_cast<DialogStarUnlockTip*>(controller->current.get());
  ASSERT_NE(tip, nullptr);
  // Set after opening but before the first frame, so the count drawn in that frame is already that
  // of section 0.
  tip->sectionIndex = 0;
  frames(1);
  EXPECT_EQ(text(*tip, "Frame/Need/Count"), "0");
}

TEST_F(LevelEndTest, HintGuideOutsideALevelOnlyCloses) {
  testing_support::LogCapture log;
  auto* guide = show<DialogHintGuide>(DialogType::hintGuide);
  frames(1);
  click(*guide, "Frame/BtnHint");
  EXPECT_FALSE(controller->IsDialogShowing());
  // The hint must not be marked as used when there was no level to give it in.
  EXPECT_FALSE(PrefManager::isHintUsed());
  EXPECT_TRUE(log.contains("no level is being played"));
}

TEST_F(LevelEndTest, HintGuideStartsTheHintOfTheLevel) {
  playing(0, 1);
  // The guide hands the hint to a running level, so this time a GameController exists before it
  // opens.
  engine::createObject("Level").addComponent<GameController>();
  frames(1);
  auto* guide = show<DialogHintGuide>(DialogType::hintGuide);
  seconds(0.5f);
  click(*guide, "Frame/BtnHint");
  EXPECT_FALSE(controller->isTopDialog(DialogType::hintGuide));
  EXPECT_TRUE(PrefManager::isHintUsed());
}

// Without a ready video the video button explains why, over whatever is open.
struct Notice {
  engine::Reachability network;
  DialogType shown;
};

class VideoNotice : public LevelEndTest, public ::testing::WithParamInterface<Notice> {};

TEST_P(VideoNotice, TellsWhyThereIsNoVideoAndCloses) {
  engine::NetworkReachability::setOverride(GetParam().network);
  auto* guide = show<DialogHintGuide>(DialogType::hintGuide);
  auto& object = engine::createObject("VideoButton");
  object.addComponent<engine::Button>();
  object.addComponent<ButtonVideo>()->VideoFrom = "hint";
  frames(1);
  object.getComponent<engine::Button>()->click();
  ASSERT_TRUE(controller->isTopDialog(GetParam().shown));
  // The notice lies over the guide instead of replacing it, and closing it makes the same guide
  // current again.
  EXPECT_EQ(controller->dialogs.size(), 2u);
  Dialog* notice = controller->current.get();
  EXPECT_TRUE(notice->closeOnBack);
  seconds(0.5f);
  click(*notice, "Frame/BtnOK");
  EXPECT_EQ(controller->current.get(), guide);
}

// No video is ready in either case; only the network differs. Without a connection the notice is
// noInternet, with one it is videoLoading.
INSTANTIATE_TEST_SUITE_P(
    Network, VideoNotice,
    ::testing::Values(Notice{engine::Reachability::NotReachable, DialogType::noInternet},
                      Notice{engine::Reachability::ReachableViaLocalAreaNetwork,
                             DialogType::videoLoading}),
    [](const auto& info) { return std::string(dialogTypeName(info.param.shown)); });

}  // namespace
