/*
 * Plays the tripling offer through the dialog controller and checks which amount its result
 * handler reports, and how often. Each test opens an offer with a number of coins, acts on it with
 * buttons, the back key or finished videos, and then looks at the amounts collected in results. A
 * video counts for an offer when its name matches the one the offer was opened with.
 */
#include "economy/dialog_lottery_tripple.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/pref_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "tests/economy/reward_fixture.hpp"

namespace {

using economy_testing::RewardTest;

class TrippleTest : public RewardTest {
 protected:
  // Opens an offer as its openers do and records what it reports.
  DialogLotteryTripple* open(int coins, const std::string& videoType = "") {
    auto* offer =
        dynamic_cast<DialogLotteryTripple*>(controller->GetDialog(DialogType::lotteryTripple, ""));
    if (!offer) return nullptr;
    // Coins, video type and handler are set between fetching and showing, so the dialog is
    // complete when it appears.
    offer->coins = coins;
    if (!videoType.empty()) offer->setVideoType(videoType);
    offer->onResult.add(DialogLotteryTripple::ResultHandler::bindCallable(
        this, 0, [this](std::int32_t amount) { results.push_back(amount); }));
    controller->ShowDialog(offer, DialogShow::OVER_CURRENT);
    seconds(0.5f);
    return offer;
  }
  std::vector<int> results;
};

TEST_F(TrippleTest, ShowsTheAmountAndPaysItOnceWhenClaimed) {
  DialogLotteryTripple* offer = open(1000);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->coinTxt->text, "1000");
  EXPECT_EQ(offer->videoFrom, "LotteryTripple");
  click(*offer, "Frame/BtnClaim");
  // After the first claim come three more attempts to end the offer; a second payment would add an
  // entry to results.
  click(*offer, "Frame/BtnClaim");
  offer->OnBackPressed();
  videoCompleted("LotteryTripple");
  EXPECT_EQ(results, std::vector<int>{1000});
  seconds(0.5f);
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(TrippleTest, TheBackKeyClaimsThePlainAmount) {
  DialogLotteryTripple* offer = open(700);
  ASSERT_NE(offer, nullptr);
  engine::Input::pushKey(engine::KeyCode::Escape, true);
  frames(1);
  // Press and release get a frame each, so the game sees both.
  engine::Input::pushKey(engine::KeyCode::Escape, false);
  frames(1);
  EXPECT_EQ(results, std::vector<int>{700});
}

TEST_F(TrippleTest, ThreeTimesOnlyAfterItsOwnVideo) {
  DialogLotteryTripple* offer = open(2000, "timeGoldTripple");
  ASSERT_NE(offer, nullptr);
  for (const char* other : {"LotteryTripple", "Spin", "SpinAgain", "Win", "Fail", "DailyReward"})
    videoCompleted(other);
  EXPECT_TRUE(results.empty());
  // 2000 coins times three make 6000; the repeated video must add no second entry.
  videoCompleted("timeGoldTripple");
  videoCompleted("timeGoldTripple");
  EXPECT_EQ(results, std::vector<int>{6000});
}

TEST_F(TrippleTest, TheVideoButtonWithoutAVideoShowsTheNoticeAndTheOfferStays) {
  DialogLotteryTripple* offer = open(1000);
  ASSERT_NE(offer, nullptr);
  click(*offer, "Frame/Btnx3");
  seconds(0.3f);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(controller->isTopDialog(DialogType::videoLoading) ||
              controller->isTopDialog(DialogType::noInternet));
  EXPECT_EQ(controller->dialogs.size(), 2u);
}

}  // namespace
