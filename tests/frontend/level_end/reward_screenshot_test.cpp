/*
 * Opens reward dialogs over a backdrop level, captures the screen and checks small boxes of pixels
 * for the colours that should be there. SetUp builds the scene and points controller at the dialog
 * controller made from the prefab; a test then prepares the stored state, opens its dialog, lets
 * time run to the wanted moment and calls shoot. The checks give share a box placed relative to
 * the picture's centre and a colour test, and compare the returned fraction with a threshold.
 * Claim days and the chest's filling depend on the date, so the clock is pinned for the whole
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/dialog_collect_star.hpp"
#include "economy/dialog_lottery.hpp"
#include "economy/dialog_lottery_tripple.hpp"
#include "economy/time_gold.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/res/resources.hpp"
#include "tests/core/pinned_clock.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// The reward dialogs drawn over a level. With SPLASH_SCREENSHOT_DIR set the pictures are also
// written there, to be looked at.
class RewardScreenshot : public LevelEndTest {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    engine::SceneFiles::install();
    engine::Resources::addOverlayRoot(testing_support::testData("frontend"));
    // A fatal failure in SetUp makes gtest skip the test body, so no picture is judged without its
    // backdrop.
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("level_backdrop"));
    controller = engine::SceneFiles::instantiate("Dialogs/DialogController")
                     ->getComponent<DialogController>();
    engine::createObject("AdsControl").addComponent<AdsControl>();
    frames(2);
  }
  // A failed capture or save is recorded without stopping the test, so the caller gets a bitmap
  // back in either case. The file is written only when the environment variable is set; the checks
  // themselves need no disk.
  engine::Bitmap shoot(const std::string& name) {
    engine::Bitmap shot;
    EXPECT_TRUE(engine::Graphics::capture(shot));
    if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
      EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + name));
    }
    return shot;
  }
  // Share of pixels in the box of half-size h around (x, y) that pass the test.
  template <class F>
  static float share(const engine::Bitmap& shot, int x, int y, int h, F test) {
    // The box has (2h+1) squared pixels, so h = 5 gives 121 and h = 20 gives 1681. It is not
    // clipped to the picture, so x, y and h must keep it inside. With h at 0 or more the count is
    // at least 1 and the division holds.
    int hits = 0, all = 0;
    for (int py = y - h; py <= y + h; ++py)
      for (int px = x - h; px <= x + h; ++px, ++all)
        hits += test(shot.pixel(px, py)) ? 1 : 0;
    return static_cast<float>(hits) / static_cast<float>(all);
  }
  // The upper limit on blue keeps white out: (1.0, 0.8, 0.2) passes, (1, 1, 1) does not.
  static bool golden(engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
  static bool green(engine::Color c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.5f; }
  // Measures the spread between the strongest and weakest channel, whatever the hue. Any grey
  // gives 0, while (0.9, 0.5, 0.4) gives 0.5 and passes.
  static bool colourful(engine::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
  }

  // 43200 seconds past kMarch9. As a member it is constructed before SetUp runs, so the dialogs
  // never see the real date.
  core_tests::PinnedClock clock{core_tests::PinnedClock::Seconds(core_tests::kMarch9 + 12 * 3600)};
};

TEST_F(RewardScreenshot, DailyRewardOnItsFourthDay) {
  // Three claims with the last one yesterday make today's the fourth, still to be claimed.
  PrefManager::setDailyRewardClaimCount(3);
  PrefManager::setLastDailyRewardClaim(core_tests::kMarch9Day - 1);
  controller->ShowDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT, "");
  seconds(1.0f);
  engine::Bitmap shot = shoot("daily_reward.png");
  const int cx = shot.width() / 2, cy = shot.height() / 2;
  EXPECT_GT(share(shot, cx, cy + 418, 20, green), 0.4f) << "the claim button of a spin day";
  // The two tests cannot both pass for one pixel: today needs red above 0.95, claimed needs it
  // below 0.85.
  const auto today = [](engine::Color c) { return c.r > 0.95f && c.g > 0.9f && c.b < 0.75f; };
  const auto claimed = [](engine::Color c) { return c.r < 0.85f && c.b > c.r && c.g > 0.75f; };
  EXPECT_GT(share(shot, cx + 170, cy - 245, 5, today), 0.9f) << "day 4, fourth in the row";
  EXPECT_GT(share(shot, cx - 220, cy - 230, 5, claimed), 0.9f) << "day 1 is claimed";
}

TEST_F(RewardScreenshot, WheelMidSpin) {
  controller->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "dialyReward");
  seconds(0.5f);
  auto* wheel = dynamic_cast<DialogLottery*>(controller->current.get());
  ASSERT_NE(wheel, nullptr);
  wheel->onSpin();
  seconds(2.0f);
  // The wheel turns towards negative angles. Two seconds in, it must be past -100 but not yet at
  // the resting angle of result 4.
  const float angle = wheel->lottery->transform().localRotation();
  EXPECT_LT(angle, -100.0f) << "turning";
  EXPECT_GT(angle, DialogLottery::stopAngle(4));
  engine::Bitmap shot = shoot("wheel_mid_spin.png");
  EXPECT_GT(share(shot, shot.width() / 2, shot.height() / 2 - 30, 180, colourful), 0.5f);
}

TEST_F(RewardScreenshot, WheelStopsUnderThePointer) {
  controller->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "dialyReward");
  seconds(0.5f);
  auto* wheel = dynamic_cast<DialogLottery*>(controller->current.get());
  ASSERT_NE(wheel, nullptr);
  wheel->onSpin();
  seconds(DialogLottery::kSpinTime + 0.5f);
  // Checked before the picture, since the colours sampled below belong to this result's sector.
  ASSERT_EQ(wheel->lastResult(), 4);
  engine::Bitmap shot = shoot("wheel_stopped.png");
  // Under the pointer, the first spin's sector: 700 coins on orange.
  const auto orange = [](engine::Color c) {
    return c.r > 0.85f && c.g > 0.35f && c.g < 0.65f && c.b < 0.4f;
  };
  const int cx = shot.width() / 2, cy = shot.height() / 2;
  // The two boxes lie on either side of the centre line and leave the middle out, so the orange
  // sector must reach across it.
  EXPECT_GT(share(shot, cx - 55, cy - 220, 6, orange), 0.9f);
  EXPECT_GT(share(shot, cx + 40, cy - 240, 6, orange), 0.9f);
}

TEST_F(RewardScreenshot, TripleOffer) {
  auto* offer =
      dynamic_cast<DialogLotteryTripple*>(controller->GetDialog(DialogType::lotteryTripple, ""));
  ASSERT_NE(offer, nullptr);
  // GetDialog hands the dialog over before it is shown, which allows the amount to be set first.
  offer->coins = 1000;
  controller->ShowDialog(offer, DialogShow::OVER_CURRENT);
  seconds(1.0f);
  engine::Bitmap shot = shoot("triple_offer.png");
  EXPECT_GT(share(shot, shot.width() / 2, shot.height() / 2 - 110, 60, golden), 0.2f)
      << "the coins in the middle";
}

TEST_F(RewardScreenshot, CollectStarOfferWithTwoStars) {
  ASSERT_NE(DialogCollectStar::showResult(2), nullptr);
  seconds(1.0f);
  engine::Bitmap shot = shoot("collect_star.png");
  const int cx = shot.width() / 2, y = shot.height() / 2 - 100;
  // Earned and missing stars are held to separate limits, above 0.4 and below 0.2, so a half-drawn
  // star fails either way.
  EXPECT_GT(share(shot, cx - 150, y + 10, 30, golden), 0.4f) << "first star earned";
  EXPECT_GT(share(shot, cx, y - 10, 30, golden), 0.4f) << "second star earned";
  EXPECT_LT(share(shot, cx + 150, y + 10, 30, golden), 0.2f) << "third star missing";
}

class ChestScreenshot : public RewardScreenshot {
 protected:
  // The chest belongs to the win dialog's timed reveal, so four seconds pass before it is looked
  // up and drawn.
  engine::Bitmap winWith(const std::string& name) {
    playing(0, 1);
    EXPECT_NE(showWin(3), nullptr);
    seconds(4.0f);
    auto* chest = engine::findObjectOfType<TimeGold>();
    EXPECT_NE(chest, nullptr);
    return shoot(name);
  }
};

TEST_F(ChestScreenshot, Full) {
  engine::Bitmap shot = winWith("chest_full.png");
  auto* chest = engine::findObjectOfType<TimeGold>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->value->text, "2.0k");
  EXPECT_EQ(chest->time->text, "FULL");
  EXPECT_TRUE(chest->shine->activeInHierarchy());
}

TEST_F(ChestScreenshot, HalfFull) {
  // The begin time has to be stored before the clock moves, so that one hour counts as elapsed.
  // That gives half of the full 2.0k. The clock stands still during the four seconds of winWith,
  // which is why the label reads exactly 01:00:00.
  PrefManager::setTimeGoldBeginTime();
  clock.advance(core_tests::PinnedClock::Seconds(3600));
  engine::Bitmap shot = winWith("chest_half.png");
  auto* chest = engine::findObjectOfType<TimeGold>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->value->text, "1.0k");
  EXPECT_EQ(chest->time->text, "01:00:00");
  EXPECT_FALSE(chest->shine->activeInHierarchy());
}

}  // namespace
