#include <gtest/gtest.h>

#include <string>

#include "core/game_controller.hpp"
#include "core/pref_manager.hpp"
#include "economy/dialog_collect_star.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// However the collect-star offer is left, the win dialog follows and stores the completion.
struct Way {
  const char* name;
  const char* button;  // null: the back key
};

const Way kWays[] = {
    {"NoThanks", "Frame/BtnNothanks"},
    {"Collect", "Frame/BtnCollect"},
    {"BackKey", nullptr},
};

class CollectStarLeaving : public LevelEndTest, public ::testing::WithParamInterface<Way> {};

TEST_P(CollectStarLeaving, GoesOnToTheWinDialogWhichStoresTheProgress) {
  const Way& way = GetParam();
  playing(0, 1);
  PrefManager::setUnlockLevel(0, 1);
  PrefManager::setLevelPassed(1);
  auto* offer = DialogCollectStar::showResult(2);
  ASSERT_NE(offer, nullptr);
  seconds(0.5f);
  if (way.button) {
    click(*offer, way.button);
  } else {
    engine::Input::pushKey(engine::KeyCode::Escape, true);
    frames(1);
    engine::Input::pushKey(engine::KeyCode::Escape, false);
  }
  seconds(1.0f);
  ASSERT_TRUE(controller->isTopDialog(DialogType::win)) << way.name;
  EXPECT_EQ(controller->dialogs.size(), 1u) << "the offer is off the stack";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(PrefManager::getStar(0, 1), 2);
  EXPECT_EQ(PrefManager::getUnlockLevel(0), 2);
  EXPECT_EQ(PrefManager::getLevelPassed(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, CollectStarLeaving, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
