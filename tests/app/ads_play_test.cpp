#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/store/key_value_store.hpp"
#include "tests/support/command.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;

int occurrences(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
    ++n;
  return n;
}

// Where `fragment` first appears after `from`, or npos.
std::size_t after(const std::string& text, const std::string& fragment, std::size_t from) {
  return from == std::string::npos ? from : text.find(fragment, from);
}

}  // namespace

// The game headless over the desktop ad network, walked by a script: the daily reward claimed
// with a video (the banner hidden while it is up), three wins with the banner over the levels, an
// interstitial after the ad break of the third win, then a hint on a level past the free ones,
// paid with a watched video. The unit
// configuration comes without pacing (tests/data/ads_play): the run is faster than the clock.
TEST(AdsPlay, BannerInterstitialAfterTheThirdWinAndAHintForAVideo) {
  const fs::path data = testing_support::freshTestFolder("ads-play");
  fs::create_directories(data / "data");
  // Hints are free below two passed levels, and the player has none left to pay with.
  std::ofstream(data / "data" / "remote.data") << R"({"hint_free_level": 2})";
  auto& store = engine::KeyValueStore::main();
  ASSERT_TRUE(store.open(data / "player.db"));
  store.setInt("HintCount", 0);
  store.close();

  const auto [status, output] = testing_support::runCommand(
      "'" + testing_support::splashdownBinary() + "' --verbose --headless --resources '" +
      testing_support::testData("ads_play") + "' --script '" +
      testing_support::testData("ads_play/play.txt") + "' --data-dir '" + data.string() + "' 2>&1");
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("no active object"), std::string::npos) << output;
  EXPECT_EQ(occurrences(output, "MULT 1"), 3)
      << "three wins (the statistics sender multiplies each score)\n"
      << output;

  // The banner; hidden while the daily reward is up and shown again after it, over the levels.
  std::size_t shown = output.find("### ADS banner : Show banner");
  EXPECT_NE(shown, std::string::npos) << output;
  std::size_t hidden = after(output, "#ADS: Hide Banner ? True", shown);
  EXPECT_NE(after(output, "### ADS banner : Show banner", hidden), std::string::npos) << output;

  // One interstitial, after the third win's request and its ad break.
  std::size_t third = output.find("MULT 1", output.find("MULT 1", output.find("MULT 1") + 1) + 1);
  EXPECT_EQ(occurrences(output, "### ADS: Inter"), 1) << output;
  EXPECT_GT(output.find("### ADS: Inter"), third);
  EXPECT_NE(after(output, "###Spinner: Show Action!", output.find("### ADS: Inter")),
            std::string::npos);
  EXPECT_EQ(occurrences(output, "HouseAds: showing interstitial"), 1) << output;

  // Each video paid its own screen only.
  EXPECT_EQ(occurrences(output, "video from \"DailyReward\" rewarded"), 1) << output;
  EXPECT_LT(output.find("video from \"DailyReward\" rewarded"), output.find("MULT 1"));

  // The hint: a video from "hint", rewarded, and the level again in hint mode.
  std::size_t video = output.find("video from \"hint\" rewarded");
  EXPECT_NE(video, std::string::npos) << output;
  EXPECT_NE(after(output, "covered change to fall_3", video), std::string::npos) << output;

  ASSERT_TRUE(store.open(data / "player.db"));
  std::cout << "store after the play:";
  for (const char* key :
       {"AdsCounter", "c_banner__show", "c_interstitial__show", "c_rewarded__show",
        "c_rewarded__rew", "HintCount", "LevelPassed", "coin"})
    std::cout << " " << key << "=" << store.getInt(key, -1);
  for (const char* key : {"FIRST_LAUNCH_DATE", "NEXT_SHOW_ADS_DATE", "LAST_SHOW_ADS_DATE"})
    std::cout << " " << key << "=\"" << store.getString(key, "(absent)") << "\"";
  std::cout << "\n";
  EXPECT_EQ(store.getInt("AdsCounter", -1), 0) << "the third request reset it";
  EXPECT_EQ(store.getInt("c_interstitial__show", -1), 1);
  EXPECT_EQ(store.getInt("c_rewarded__show", -1), 2);
  EXPECT_EQ(store.getInt("c_rewarded__rew", -1), 2);
  EXPECT_GE(store.getInt("c_banner__show", -1), 2);
  EXPECT_EQ(store.getInt("HintCount", -1), 0) << "the video paid, not a hint";
  EXPECT_GE(store.getInt("coin", -1), 600) << "the first day's 200 coins three times over";
  EXPECT_FALSE(store.getString("FIRST_LAUNCH_DATE").empty());
  EXPECT_EQ(store.getString("FIRST_LAUNCH_DATE").find_first_not_of("0123456789"),
            std::string::npos);
  store.close();
  fs::remove_all(data);
}
