/*
 * Checks the house network's ads as they appear on the rendered screen and as their buttons
 * respond. The first group loads a real level, captures the screen and reads single pixels, so
 * that an ad is known to be drawn and not merely reported as shown. The second group sends
 * scripted taps through the engine's input and follows them to the callback, the click counter and
 * the unit's status.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace {

using Status = AdUnit::LoadStatus;

// The house network's cards as a player sees them. With SPLASH_SCREENSHOT_DIR set the pictures
// are also written there, to be looked at.
class HouseAdScreens : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  }
  // Without the variable the picture is still captured and returned, so the pixel checks do not
  // depend on files being written.
  engine::Bitmap capture(const std::string& file) {
    engine::Bitmap shot;
    EXPECT_TRUE(engine::Graphics::capture(shot));
    if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
      EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + file));
    }
    return shot;
  }
  // The sum of three channels, from 0 for black to 3 for white; 0.5 is therefore quite dark and
  // 1.5 is half of full brightness.
  static float brightness(engine::Color c) { return c.r + c.g + c.b; }
};

TEST_F(HouseAdScreens, InterstitialCardCoversTheLevelAndOffersItsCloseAfterTwoSeconds) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_1"));
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  frames(2);
  engine::Bitmap level = capture("house_level.png");
  interstitial().Show();
  // 30 frames are half a second, well before the close is offered. The further 120 frames at most
  // reach 2.5 s, past the two seconds it takes.
  frames(30);
  EXPECT_FALSE(network().canClose());
  ASSERT_TRUE(stepUntil([&] { return network().canClose(); }, 120));
  frames(2);
  engine::Bitmap shot = capture("house_interstitial.png");
  const int w = shot.width(), h = shot.height();
  EXPECT_LT(brightness(shot.pixel(20, h / 2)), 0.5f) << "the shade hides the level";
  EXPECT_GT(brightness(shot.pixel(w / 2, h / 2 + 300)), 1.5f) << "the light card in the middle";
  EXPECT_NE(brightness(shot.pixel(w / 2, h / 2)), brightness(level.pixel(w / 2, h / 2)));
}

TEST_F(HouseAdScreens, RewardedCardCountsDown) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_1"));
  start();
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  rewarded().Show([](bool) {}, false);
  // 90 frames are 1.5 s, which leaves 3.5 of the card's 5 seconds. The tolerance of 0.05 s allows
  // for three frames.
  frames(90);
  EXPECT_NEAR(network().countdownLeft(), 3.5f, 0.05f);
  capture("house_rewarded.png");
  EXPECT_TRUE(network().isCardShown());
}

TEST_F(HouseAdScreens, BannerStripLiesAlongTheBottomOfALevel) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_1"));
  start();
  ASSERT_TRUE(stepUntil(banner(), Status::loaded));
  frames(2);
  engine::Bitmap level = capture("house_level_only.png");
  banner().Show();
  frames(3);
  engine::Bitmap shot = capture("house_banner.png");
  const int w = shot.width(), h = shot.height();
  // Device rows run top-down: the strip is at the bottom, the level's top is untouched.
  engine::Color strip = shot.pixel(w / 2, h - 10);
  EXPECT_GT(strip.b, strip.r + 0.3f) << "the blue strip";
  // The comparison is exact, so this pixel must lie on a part of the level that does not move
  // between the two captures.
  EXPECT_EQ(shot.pixel(w / 2, h / 4), level.pixel(w / 2, h / 4));
}

}  // namespace

namespace {

class HouseAdTaps : public AdsTest {
 protected:
  void TearDown() override {
    // Removes the scripts before the engine is taken down, so that no leftover tap reaches the
    // next test.
    engine::Input::clearSources();
    AdsTest::TearDown();
  }
};

// Nobody watches (viewer "none"): only a script's taps close the cards, as a player's would.
TEST_F(HouseAdTaps, AScriptClosesTheCardsWithTheirButtons) {
  start();
  ASSERT_TRUE(stepUntil(interstitial(), Status::loaded));
  ASSERT_TRUE(stepUntil(rewarded(), Status::loaded));
  // Script times are absolute on the unscaled clock, so each tap is given as an offset from the
  // present moment.
  const double t = engine::Time::unscaledTime();
  std::vector<bool> results;
  rewarded().Show([&](bool watched) { results.push_back(watched); }, false);
  auto script = engine::InputScript::parse(
      std::to_string(t + 1.0f) + " tap-object [HouseAds] Rewarded/Close\n", "taps.script");
  ASSERT_TRUE(script);
  engine::Input::addSource(std::move(script));
  frames(60 * 2);
  EXPECT_FALSE(network().isCardShown());
  EXPECT_EQ(results, std::vector<bool>{false}) << "closed after 1 of its 5 seconds";

  interstitial().Show();
  const double shown = engine::Time::unscaledTime();
  // The action is tapped at 0.5 s and the close at 3 s, after the two seconds for which the card
  // withholds its close. The check after 120 frames falls between the taps, and the one after 240
  // frames, at 4 s, follows both.
  engine::Input::addSource(engine::InputScript::parse(
      std::to_string(shown + 0.5f) + " tap-object [HouseAds] Interstitial/Card/Action\n" +
          std::to_string(shown + 3.0f) + " tap-object [HouseAds] Interstitial/Close\n",
      "taps2.script"));
  frames(60 * 2);
  EXPECT_TRUE(network().isCardShown()) << "nobody closes it on their own";
  EXPECT_EQ(interstitial().counterClick, 1);
  frames(60 * 2);
  EXPECT_FALSE(network().isCardShown());
  // The unit may already be loading its next ad, so the test asks just that it has left the
  // showing state.
  EXPECT_NE(interstitial().loadStatus(), Status::showing);
}

}  // namespace
