/*
 * Checks the skin catalogue and the manager that serves it: the unlock rules, the separate gallery
 * order, the promoted skin, the current skin and the sprites. The table below holds the expected
 * data, and the first test compares it with the manager entry by entry. Other tests change shared
 * state, namely the manager singleton, the player's record and the wall clock, and then read it
 * back through the manager or the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/system/clock.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace {

using economy_testing::EconomyTest;
using C = ManConfig;

class ManStyleManagerTest : public EconomyTest {
 protected:
  // Asks for the instance at each call, so no reference to it is held across resetForTests().
  static ManStyleManager& skins() { return ManStyleManager::instance(); }
  // Gives the place in the gallery counted from 1, so an id found at index 2 yields 3. An id that
  // is not in the order yields 0, which no row of the table expects.
  static std::int32_t displayPosition(const std::string& id) {
    const auto order = skins().getManOrder();
    auto at = std::find(order.begin(), order.end(), id);
    return at == order.end() ? 0 : static_cast<std::int32_t>(at - order.begin()) + 1;
  }
};

// One expected catalogue entry. The row's index is the catalogue position, while display is the
// place in the gallery counted from 1; the two orders are independent, as with skin 13, third in
// the catalogue and 21st in the gallery.
struct Row {
  const char* id;
  std::int32_t type;
  std::int32_t value;
  std::int32_t display;
};

// The catalogue in its order, with each skin's place in the gallery.
const Row kCatalogue[] = {
    {"0", C::TYPE_COIN, 0, 1},      {"16", C::TYPE_COIN, 1000, 2},
    {"13", C::TYPE_COIN, 2000, 21}, {"11", C::TYPE_COIN, 3000, 8},
    {"15", C::TYPE_COIN, 4000, 9},  {"1", C::TYPE_COIN, 4000, 12},
    {"19", C::TYPE_COIN, 500, 36},  {"17", C::TYPE_COIN, 4000, 33},
    {"18", C::TYPE_COIN, 4000, 17}, {"14", C::TYPE_COIN, 4000, 10},
    {"8", C::TYPE_COIN, 4000, 18},  {"5", C::TYPE_COIN, 2000, 37},
    {"20", C::TYPE_COIN, 4000, 19}, {"25", C::TYPE_COIN, 2000, 25},
    {"26", C::TYPE_COIN, 4000, 26}, {"27", C::TYPE_COIN, 2000, 27},
    {"30", C::TYPE_COIN, 4000, 31}, {"31", C::TYPE_COIN, 4000, 32},
    {"32", C::TYPE_COIN, 4000, 7},  {"33", C::TYPE_COIN, 4000, 16},
    {"34", C::TYPE_COIN, 4000, 34}, {"35", C::TYPE_COIN, 4000, 35},
    {"36", C::TYPE_COIN, 4000, 11}, {"37", C::TYPE_COIN, 4000, 20},
    {"39", C::TYPE_COIN, 4000, 40}, {"2", C::TYPE_DAILY, 0, 5},
    {"7", C::TYPE_DAILY, 0, 14},    {"22", C::TYPE_DAILY, 0, 23},
    {"28", C::TYPE_LOTTERY, 0, 28}, {"24", C::TYPE_LOTTERY, 0, 24},
    {"29", C::TYPE_LOTTERY, 0, 6},  {"38", C::TYPE_VIDEO, 10, 4},
    {"6", C::TYPE_VIDEO, 20, 13},   {"23", C::TYPE_VIDEO, 35, 29},
    {"21", C::TYPE_VIDEO, 50, 39},  {"4", C::TYPE_LEVEL, 5, 15},
    {"3", C::TYPE_LEVEL, 35, 22},   {"10", C::TYPE_LEVEL, 50, 30},
    {"9", C::TYPE_LEVEL, 100, 38},  {"12", C::TYPE_PROMOTE, 4000, 3},
};

TEST_F(ManStyleManagerTest, CatalogueRulesValuesAndDisplayPositions) {
  const auto& catalogue = skins().catalogue();
  // The loop indexes both lists with one counter, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(catalogue.size(), std::size(kCatalogue));
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    SCOPED_TRACE("catalogue position " + std::to_string(i + 1));
    EXPECT_EQ(catalogue[i].manID, kCatalogue[i].id);
    EXPECT_EQ(catalogue[i].unlockType, kCatalogue[i].type);
    EXPECT_EQ(catalogue[i].unlockValue, kCatalogue[i].value);
    EXPECT_EQ(displayPosition(kCatalogue[i].id), kCatalogue[i].display);
  }
  EXPECT_EQ(skins().getManOrder().size(), 40u);
  EXPECT_EQ(skins().getManConfig().size(), 40u) << "every id once";
}

TEST_F(ManStyleManagerTest, KindsComeInCatalogueOrder) {
  auto ids = [](std::int32_t type) {
    std::vector<std::string> out;
    for (const ManConfig& m : skins().getMansByType(type))
      out.push_back(m.manID);
    return out;
  };
  using V = std::vector<std::string>;
  // Catalogue order is neither numeric nor alphabetical by id: 4, 3, 10, 9 follows the rows of the
  // table, whose level values rise 5, 35, 50, 100.
  EXPECT_EQ(ids(C::TYPE_LEVEL), (V{"4", "3", "10", "9"}));
  EXPECT_EQ(ids(C::TYPE_VIDEO), (V{"38", "6", "23", "21"}));
  EXPECT_EQ(ids(C::TYPE_DAILY), (V{"2", "7", "22"}));
  EXPECT_EQ(ids(C::TYPE_LOTTERY), (V{"28", "24", "29"}));
  EXPECT_EQ(ids(C::TYPE_PROMOTE), (V{"12"}));
  // With 4 level, 4 video, 3 daily, 3 lottery and 1 promoted skin, the 25 coin skins complete the
  // 40.
  EXPECT_EQ(ids(C::TYPE_COIN).size(), 25u);
}

TEST_F(ManStyleManagerTest, ChangePromoteManSwapsIdsAndPlacesButKeepsRules) {
  // Before the call 18 is a coin skin at index 8 and gallery place 17, and 12 is the promoted one
  // at index 39 and place 3. The ids trade places in both lists, while type and value stay with
  // the index.
  skins().changePromoteMan("18");
  EXPECT_EQ(skins().getPromoteMan(), ManConfig("18", C::TYPE_PROMOTE, 4000));
  EXPECT_EQ(skins().getManByID("12"), ManConfig("12", C::TYPE_COIN, 4000));
  EXPECT_EQ(displayPosition("18"), 3);
  EXPECT_EQ(displayPosition("12"), 17);
  EXPECT_EQ(skins().catalogue()[8].manID, "12") << "the rule stays at its catalogue place";
  EXPECT_EQ(skins().catalogue()[39].manID, "18");

  // The start-up call of every later run, a promoted id and an unknown one change nothing.
  const auto catalogue = skins().catalogue();
  // Both snapshots are copies, so a change made by a call in the loop cannot slip into the
  // expected value.
  const auto order = skins().getManOrder();
  for (const char* id : {"18", "40", "", "abc"}) {
    skins().changePromoteMan(id);
    EXPECT_EQ(skins().catalogue(), catalogue) << id;
    EXPECT_EQ(skins().getManOrder(), order) << id;
  }
}

TEST_F(ManStyleManagerTest, PromotionWindowLastsThreeDaysFromItsBeginWhileTheSkinIsLocked) {
  EXPECT_FALSE(ManStyleManager::isHaveManPromote()) << "no begin time stored";
  PrefManager::setManPromoteBeginTime();
  EXPECT_TRUE(ManStyleManager::isHaveManPromote());
  // Three days are 3 x 86400 = 259200 seconds. The end is inclusive: at exactly that age the offer
  // still stands, one second later it is over.
  engine::WallClock::advance(std::chrono::seconds(259200));
  EXPECT_TRUE(ManStyleManager::isHaveManPromote()) << "the last second of the window";
  engine::WallClock::advance(std::chrono::seconds(1));
  EXPECT_FALSE(ManStyleManager::isHaveManPromote());

  // Takes back the 259200 + 1 seconds, which reopens the window, so that the unlock below is the
  // one thing that can end the offer.
  engine::WallClock::advance(-std::chrono::seconds(259201));
  ASSERT_TRUE(ManStyleManager::isHaveManPromote());
  PrefManager::unlockMan(skins().getPromoteMan()->manID);
  EXPECT_FALSE(ManStyleManager::isHaveManPromote()) << "an owned skin is not on offer";
}

TEST_F(ManStyleManagerTest, ChangeManStyleStoresAndAnnounces) {
  int announced = 0;
  struct Counter {
    int* n;
    void hit() { ++*n; }
  } counter{&announced};
  // The same handler value serves to subscribe and to unsubscribe. It points at a local counter,
  // so it has to be removed before the test returns.
  auto handler = MessageManager::funsig<>::bind(&counter, &Counter::hit);
  MessageManager::instance().Subscribe(MessageManager::Event::MAN_CHANGE, handler);
  skins().changeManStyle("36");
  MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_CHANGE, handler);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(PrefManager::getManStyle(), "36");
  EXPECT_EQ(skins().currentMan(), "36");
  // Drops what the manager holds in memory, so the next answer has to come from the stored style.
  ManStyleManager::resetForTests();
  EXPECT_EQ(skins().currentMan(), "36") << "read back from the record";
}

TEST_F(ManStyleManagerTest, SkinSpritesAreLoadedOnceAndAMissingPartIsNull) {
  auto head = skins().getSkinSprite("head", "12");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->name, "head");
  // Compares the handles, not the contents: a second request for the same part and skin must
  // return the very same sprite, and another skin's head a different one.
  EXPECT_EQ(skins().getSkinSprite("head", "12"), head);
  EXPECT_NE(skins().getSkinSprite("head", "13"), head);
  EXPECT_FALSE(skins().getSkinSprite("cape", "12"));
  EXPECT_FALSE(skins().getSkinSprite("head", "40"));
  // Without a skin id the lookup uses the current skin, so after the change it must return the
  // sprite already loaded for 12.
  skins().changeManStyle("12");
  EXPECT_EQ(skins().getSkinSprite("head"), head);
}

}  // namespace
