/*
 * Tests how skins are earned by levels, by videos, by coins and through the timed promotion, and
 * how the gallery and the celebration dialog present them. Wins and videos are imitated by raising
 * the count and sending the notice, or by calling the reward handler. ManUnlockTipManager then
 * unlocks what is due and queues it, and showManUnlockTip turns the queue into dialogs. Ownership,
 * coins and the worn skin are read from PrefManager, and cells and panels from the open gallery.
 * The two service components must therefore exist before a test passes a level or watches a video.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/man_style_manager.hpp"
#include "economy/man_unlock_tip_manager.hpp"
#include "engine/object/scene.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/system/clock.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "frontend/charactor_item.hpp"
#include "frontend/dialog_charactor.hpp"
#include "frontend/dialog_man_unlock.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

class SkinsTest : public LevelEndTest {
 protected:
  // The services are created after the base set-up has prepared the engine, and anew for each
  // test, so the queue of celebrations starts empty.
  void SetUp() override {
    LevelEndTest::SetUp();
    auto& services = engine::createObject("Services");
    services.addComponent<AdsControl>();
    tips = services.addComponent<ManUnlockTipManager>();
  }

  // A level won: one more level passed, announced as the win dialog does.
  static void passLevel() {
    PrefManager::setLevelPassed(PrefManager::getLevelPassed() + 1);
    MessageManager::instance().Publish(MessageManager::Event::NEW_LEVEL_PASSED);
  }
  // The name says where the video was watched. It matters: "hint" delays the celebration, and
  // "Promote_manUI" unlocks the promoted skin.
  static void watchVideo(const std::string& from = "Win") {
    AdsControl::Instance()->onRewardVideoComplete(from);
  }
  static bool owns(const std::string& id) {
    const auto ids = PrefManager::getUnlockedMan();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // Keeps the order of the children, which is the order on screen, and leaves out children that
  // are not skin cells.
  std::vector<CharactorItemBase*> cells(DialogCharactor& gallery) {
    std::vector<CharactorItemBase*> out;
    for (auto& child : gallery.parent->children())
      if (auto* item = child->getComponent<CharactorItemBase>()) out.push_back(item);
    return out;
  }
  // Does nothing unless the directory is set, so ordinary runs write no pictures.
  static void save(const engine::Bitmap& picture, const std::string& name) {
    if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
      EXPECT_TRUE(picture.savePng(std::string(dir) + "/" + name));
    }
  }

  ManUnlockTipManager* tips = nullptr;
};

TEST_F(SkinsTest, LevelSkinsUnlockAtTheirPassedLevelsOnePerWin) {
  const std::vector<std::pair<int, std::string>> expected = {
      {5, "4"}, {35, "3"}, {50, "10"}, {100, "9"}};
  // All four skins are checked after every single win, so one that comes a level early fails just
  // as one that comes late.
  for (int level = 1; level <= 100; ++level) {
    passLevel();
    for (const auto& [at, id] : expected)
      EXPECT_EQ(owns(id), level >= at) << "skin " << id << " after " << level << " levels";
  }
  // The queue follows the order of unlocking, not the ids: "3" at 35 levels comes after "4" at 5.
  EXPECT_EQ(tips->unlockedManShow, (std::vector<std::string>{"4", "3", "10", "9"}));
  EXPECT_EQ(tips->unlockedManType, std::vector<std::int32_t>(4, DialogManUnlock::FROM_LEVEL));
  EXPECT_EQ(tips->unlockedManNext.front()->manID, "3");
  EXPECT_FALSE(tips->unlockedManNext.back()) << "no level skin after the last";
}

TEST_F(SkinsTest, OneSkinPerEventWhenSeveralAreDue) {
  // At 60 levels the skins for 5, 35 and 50 are all due, yet each event may hand out only the next
  // one, so two events give "4" and "3" and leave "10".
  PrefManager::setLevelPassed(60);
  MessageManager::instance().Publish(MessageManager::Event::NEW_LEVEL_PASSED);
  EXPECT_TRUE(owns("4"));
  EXPECT_FALSE(owns("3"));
  MessageManager::instance().Publish(MessageManager::Event::NEW_LEVEL_PASSED);
  EXPECT_TRUE(owns("3"));
  EXPECT_FALSE(owns("10"));
}

TEST_F(SkinsTest, VideoSkinsUnlockAtTheirWatchedVideos) {
  const std::vector<std::pair<int, std::string>> expected = {
      {10, "38"}, {20, "6"}, {35, "23"}, {50, "21"}};
  for (int video = 1; video <= 50; ++video) {
    // Switches between two sources, so the count must add up videos from both.
    watchVideo(video % 2 ? "Win" : "Shop");
    for (const auto& [at, id] : expected)
      EXPECT_EQ(owns(id), video >= at) << "skin " << id << " after " << video << " videos";
  }
  EXPECT_EQ(PrefManager::getVideoWatchedCount(), 50);
  EXPECT_EQ(tips->unlockedManShow, (std::vector<std::string>{"38", "6", "23", "21"}));
}

TEST_F(SkinsTest, TheCelebrationShowsTheProgressTowardsTheNextLevelSkin) {
  // Five wins are exactly what skin "4" needs, so one celebration is waiting.
  for (int i = 0; i < 5; ++i)
    passLevel();
  ASSERT_TRUE(tips->showManUnlockTip());
  auto* shown = dynamic_cast<DialogManUnlock*>(controller->current.get());
  ASSERT_TRUE(shown);
  EXPECT_EQ(DialogManUnlock::unlockManID, "4");
  EXPECT_EQ(shown->unlockFrom, DialogManUnlock::FROM_LEVEL);
  ASSERT_TRUE(shown->nextMan);
  EXPECT_EQ(shown->nextMan->manID, "3");
  frames(1);
  EXPECT_FALSE(shown->useNowBtn->gameObject().activeSelf()) << "hidden until the bar has run";
  // The stages of the animation and a small reserve, about 2.2 s in all, after which the bar must
  // have reached its end.
  seconds(1.5f + 0.12f + 0.083f + 0.3f + 0.2f);
  // The bar runs towards the next level skin, "3" at 35 levels, so 5 passed levels fill 5 / 35,
  // about 0.143.
  EXPECT_EQ(shown->levelProgressTxt->text, "5/35");
  EXPECT_NEAR(shown->levelProgressImg->fillAmount, 5.0f / 35.0f, 1e-4f);
  seconds(1.0f);
  EXPECT_TRUE(shown->useNowBtn->gameObject().activeSelf());
  engine::Bitmap picture;
  ASSERT_TRUE(engine::Graphics::capture(picture));
  save(picture, "skin_unlock_celebration.png");

  click(*shown, "Frame/BtnUseNow");
  EXPECT_EQ(PrefManager::getManStyle(), "4");
  // The celebration was taken from the queue when it was shown, so a second call finds nothing.
  EXPECT_FALSE(tips->showManUnlockTip()) << "nothing else pending";
}

TEST_F(SkinsTest, PendingCelebrationsFollowOneAnotherAndAHintVideoWaits) {
  for (int i = 0; i < 5; ++i)
    passLevel();
  // Nine videos stop one short of the first video skin, so that the hint video is the one that
  // unlocks it.
  for (int i = 0; i < 9; ++i)
    watchVideo();
  watchVideo("hint");  // the tenth: unlocks "38", but during a hint
  ASSERT_TRUE(owns("38"));
  // This call uses up the hint's delay without losing the queue: the next call shows the first
  // celebration.
  EXPECT_FALSE(tips->showManUnlockTip()) << "the level the hint helps is not interrupted";
  ASSERT_TRUE(tips->showManUnlockTip());
  EXPECT_EQ(DialogManUnlock::unlockManID, "4");
  frames(30);
  // Closing is what brings up the next one; the test does not call showManUnlockTip again.
  controller->current->Close();
  seconds(1.0f);
  auto* second = dynamic_cast<DialogManUnlock*>(controller->current.get());
  ASSERT_TRUE(second) << "the second celebration follows the first";
  EXPECT_EQ(DialogManUnlock::unlockManID, "38");
  EXPECT_EQ(second->unlockFrom, DialogManUnlock::FROM_VIDEO);
}

TEST_F(SkinsTest, GalleryListsEverySkinWithTheOwnedOnesFirst) {
  PrefManager::unlockMan("36");
  PrefManager::unlockMan("9");
  auto* gallery = show<DialogCharactor>(DialogType::charactor);
  ASSERT_TRUE(gallery);
  frames(2);
  auto list = cells(*gallery);
  ASSERT_EQ(list.size(), 40u);
  std::vector<std::string> ids;
  for (auto* c : list)
    ids.push_back(c->manID);
  // The three owned skins lead, with "0" among them from the start, and "16" is the first of the
  // rest.
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
            (std::vector<std::string>{"0", "36", "9", "16"}));
  EXPECT_NE(dynamic_cast<CharactorItemCoin*>(list[4]), nullptr) << "the promoted skin \"12\"";
  EXPECT_EQ(list[4]->manID, "12");
  EXPECT_TRUE(list[0]->inUseObj->activeSelf());
  EXPECT_TRUE(list[1]->unlockedObj->activeSelf());
  EXPECT_TRUE(list[3]->lockedObj->activeSelf());
  EXPECT_EQ(dynamic_cast<CharactorItemCoin*>(list[3])->priceTxt->text, "1000");

  // Reordering keeps each group's own order.
  std::vector<std::string> order{"a", "b", "c", "d", "e"};
  // The second list only says which ids move to the front. They keep their order from the first
  // list, so asking for d, b still gives b, d.
  DialogCharactor::reOrderMan(order, {"d", "b"});
  EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c", "e"}));

  auto* scroll = gallery->parent->getComponentInParent<engine::ScrollRect>();
  ASSERT_TRUE(scroll);
  seconds(0.5f);  // the opening animation
  for (int page = 0; page < 3; ++page) {
    // The positions are 1, 0.5 and 0, from the top of the list to its end.
    scroll->verticalNormalizedPosition(1.0f - static_cast<float>(page) / 2.0f);
    frames(2);
    engine::Bitmap picture;
    ASSERT_TRUE(engine::Graphics::capture(picture));
    save(picture, "skin_gallery_" + std::to_string(page + 1) + ".png");
  }

  // An owned skin is worn by a tap; every cell follows.
  list[1]->onClick();
  EXPECT_EQ(PrefManager::getManStyle(), "36");
  // Both cells must change: the new one to in use, the old one back to merely owned.
  EXPECT_TRUE(list[1]->inUseObj->activeSelf());
  EXPECT_TRUE(list[0]->unlockedObj->activeSelf());
}

TEST_F(SkinsTest, CoinSkinsAreBoughtOnlyWithEnoughCoinsAndOnlyOnce) {
  auto* gallery = show<DialogCharactor>(DialogType::charactor);
  frames(2);
  CharactorItemBase* cell = nullptr;
  // Found by id, because the place of a cell depends on which skins are owned.
  for (auto* c : cells(*gallery))
    if (c->manID == "16") cell = c;
  ASSERT_TRUE(cell);

  // One coin short of the price of 1000: the tap must spend nothing and lead to the shop, with the
  // reason "NoCoins".
  PrefManager::setCoin(999);
  cell->onClick();
  EXPECT_FALSE(owns("16"));
  EXPECT_EQ(PrefManager::getCoin(), 999) << "nothing spent";
  EXPECT_EQ(controller->current->dialogType, DialogType::shop);
  EXPECT_EQ(controller->current->from, "NoCoins");
  controller->current->Close();
  frames(60);

  // Leaves a remainder, 1500 - 1000 = 500, so the check sees the exact price being taken.
  PrefManager::setCoin(1500);
  cell->onClick();
  EXPECT_TRUE(owns("16"));
  EXPECT_EQ(PrefManager::getCoin(), 500);
  EXPECT_EQ(controller->current->dialogType, DialogType::manUnlock);
  EXPECT_EQ(DialogManUnlock::unlockManID, "16");
  EXPECT_TRUE(cell->unlockedObj->activeSelf());

  // A second gallery still showing it locked, or a tap that beat the refresh.
  auto* coin = dynamic_cast<CharactorItemCoin*>(cell);
  // For a skin already owned, unlock reports success without taking the price again, so the 500
  // coins stay.
  EXPECT_TRUE(coin->unlock());
  EXPECT_EQ(PrefManager::getCoin(), 500) << "never charged twice";
}

TEST_F(SkinsTest, BuyingThePromotedSkinEndsItsOffer) {
  // Starts the offer before the gallery opens, so that the panel is there to disappear.
  PrefManager::setManPromoteBeginTime();
  auto* gallery = show<DialogCharactor>(DialogType::charactor);
  frames(2);
  ASSERT_TRUE(gallery->promoteObj->activeSelf());
  // Exactly the price, so the purchase must succeed with 0 coins left.
  PrefManager::setCoin(4000);
  for (auto* c : cells(*gallery))
    if (c->manID == "12") c->onClick();
  EXPECT_TRUE(owns("12"));
  EXPECT_EQ(PrefManager::getCoin(), 0);
  EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
  EXPECT_FALSE(gallery->promoteObj->activeSelf());
}

TEST_F(SkinsTest, ThePromotionPanelCountsDownItsLastSecondsAndAVideoUnlocksTheSkin) {
  // A fixed time makes the countdown repeatable; 480000 hours are a whole 20000 days after the
  // clock's epoch.
  engine::WallClock::setNow(std::chrono::system_clock::time_point(std::chrono::hours(480000)));
  PrefManager::setManPromoteBeginTime();
  // Three days are 3 * 86400 = 259200 seconds, so this leaves a single second of the offer.
  engine::WallClock::advance(std::chrono::seconds(259199));
  auto* gallery = show<DialogCharactor>(DialogType::charactor);
  frames(1);
  ASSERT_TRUE(gallery->promoteObj->activeSelf());
  auto* top = gallery->promoteObj->getComponent<CharactorItemPromoteTop>();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->price->text, "4000");
  EXPECT_EQ(top->timeLeft->text, "00:00:01");
  seconds(1.0f);
  EXPECT_EQ(top->timeLeft->text, "00:00:00");
  // Runs well past the end, so a countdown that went on below zero would show here.
  seconds(2.0f);
  EXPECT_EQ(top->timeLeft->text, "00:00:00") << "stopped, the last value stays";

  // This source alone makes the video pay for the promoted skin: one video is far below the 10
  // that the first video skin needs.
  watchVideo("Promote_manUI");
  EXPECT_TRUE(owns("12"));
  EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
  EXPECT_FALSE(gallery->promoteObj->activeSelf());
  EXPECT_EQ(controller->current->dialogType, DialogType::manUnlock);
  EXPECT_EQ(DialogManUnlock::unlockManID, "12");
  // The set time is shared by the whole process, so the real clock has to return before other
  // tests run.
  engine::WallClock::useRealClock();
}

TEST_F(SkinsTest, WithoutAnOfferTheListTakesThePanelsPlace) {
  auto* gallery = show<DialogCharactor>(DialogType::charactor);
  frames(1);
  EXPECT_FALSE(gallery->promoteObj->activeSelf());
  auto* panel = gallery->promoteObj->getComponent<engine::RectTransform>();
  // Position plus half the height is the top edge of a rectangle with a centred pivot. The two
  // edges must match, so the list begins where the hidden panel would.
  EXPECT_FLOAT_EQ(gallery->gallery->anchoredPosition.y + gallery->gallery->sizeDelta.y / 2,
                  panel->anchoredPosition.y + panel->sizeDelta.y / 2);
}

}  // namespace
