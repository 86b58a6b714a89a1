/*
 * Enters the Level scene for a chosen section and checks its header, its cells, the way a tap is
 * answered and the position the grid opens at. Progress is written through PrefManager and the
 * section through LevelManager before the scene loads, because the grid shows what it finds then.
 * Taps go straight to a cell's button, and the outcome is read from the current dialog or from the
 * requested scenes. The small catalogue of the fixture fits most checks; the long scroll needs a
 * catalogue written on the spot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frontend/dialog_type.hpp"
#include "frontend/level_controller.hpp"
#include "frontend/level_item.hpp"
#include "frontend/scroll_to_child.hpp"
#include "tests/frontend/scene_flow/scene_flow_fixture.hpp"

namespace {

// An unset reference gives a visible placeholder, so a missing label fails as a text mismatch and
// does not crash the test.
std::string textOf(const engine::Ref<engine::Text>& t) {
  return t ? t->text : "<none>";
}

}  // namespace

class LevelGridTest : public SceneFlowTest {
 protected:
  LevelController* controller() { return engine::findObjectOfType<LevelController>(); }
  // The section has to be chosen before the load, since the scene takes no argument and shows the
  // current one.
  bool enterSection(std::int32_t section) {
    LevelManager::sectionIndex(section);
    return enter("Level");
  }
};

TEST_F(LevelGridTest, ShowsTheSectionsProgressAndACellPerLevel) {
  // Four levels at 3 stars give 12; the 3 and 1 set below bring the sum to 16 of 7 * 3 = 21.
  // Section 1 alone has 4 of 3 * 3 = 9, and its unlock index 2 means 2 of 3 levels passed, a bar
  // filled to 0.667.
  pass(0, 4, 3);
  PrefManager::setStar(1, 0, 3);
  PrefManager::setStar(1, 1, 1);
  PrefManager::setUnlockLevel(1, 2);
  ASSERT_TRUE(enterSection(1));
  LevelController* c = controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(textOf(c->title), "Seesaw");
  EXPECT_EQ(textOf(c->stars), "16/21");
  EXPECT_EQ(textOf(c->progressTxt), "4/9");
  EXPECT_EQ(textOf(c->levelProgressTxt), "2/3");
  EXPECT_NEAR(c->progressImg->fillAmount, 2.0f / 3.0f, 1e-6f);

  auto items = cells();
  ASSERT_EQ(items.size(), 3u);
  // Four levels come before this section, so its first cell is number 4 + 1 = 5.
  EXPECT_EQ(textOf(items[0]->txt), "Level 5") << "numbered over all sections";
  EXPECT_EQ(textOf(items[2]->txt), "Level 7");
  // Turns a cell's star pictures into text, '*' for each one that has the lit sprite, so one
  // comparison covers both number and order.
  auto starsOf = [](LevelItem* item) {
    std::string s;
    for (auto& star : item->starItems)
      s += star->sprite == item->starOn ? '*' : '.';
    return s;
  };
  EXPECT_EQ(starsOf(items[0]), "***");
  EXPECT_EQ(starsOf(items[1]), "*..");
  EXPECT_EQ(starsOf(items[2]), "...");
  for (LevelItem* item : items)
    EXPECT_TRUE(item->shortCut->sprite) << "its picture or the stand-in";
}

// The stored unlock index is the first level not passed: it and all before it are open.
TEST_F(LevelGridTest, CellsUpToTheUnlockIndexArePlayable) {
  PrefManager::setUnlockLevel(0, 2);
  ASSERT_TRUE(enterSection(0));
  auto items = cells();
  ASSERT_EQ(items.size(), 4u);
  const bool expected[] = {true, true, true, false};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->isUnlocked(), expected[i]);
    EXPECT_EQ(items[i]->lockObj->activeSelf(), !expected[i]);
  }
}

TEST_F(LevelGridTest, AnOpenCellPlaysItsLevelAndALockedOneExplains) {
  PrefManager::setUnlockLevel(0, 1);
  ASSERT_TRUE(enterSection(0));
  // With unlock index 1 the cells 0 and 1 are open, so cell 3 must answer with the tip and request
  // nothing.
  click(cells()[3]->gameObject());
  frames(2);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::levelUnlockTip));
  EXPECT_TRUE(requested().empty());

  // The tip has not been closed here. That does not matter, because click calls the button
  // directly and does not go through the input.
  click(cells()[1]->gameObject());
  EXPECT_EQ(LevelManager::levelIndex(), 1);
  EXPECT_EQ(requested(), std::vector<std::string>{"fall_2"});
  EXPECT_TRUE(runUntilIn("fall_2"));
}

TEST_F(LevelGridTest, TestModeOpensLockedLevels) {
  HintHelpter::openEdit = true;
  ASSERT_TRUE(enterSection(1));
  // Test mode leaves the lock state alone and only changes what a tap does, so the cell must still
  // report itself locked.
  ASSERT_FALSE(cells()[2]->isUnlocked());
  click(cells()[2]->gameObject());
  EXPECT_EQ(currentDialog(), -1);
  EXPECT_EQ(requested(), std::vector<std::string>{"seesaw_3"});
}

TEST_F(LevelGridTest, OpensOnTheFirstLevelNotPassedAndOnTheLastWhenAllAre) {
  // An unlock index of 3 equals the number of levels, which means all are passed; no cell 3
  // exists, so the target falls back to the last one, 2.
  for (std::int32_t u : {0, 2, 3}) {
    SCOPED_TRACE(u);
    LevelManager::resetForTests();
    PrefManager::setUnlockLevel(1, u);
    ASSERT_TRUE(enterSection(1));
    const std::size_t target = u < 3 ? static_cast<std::size_t>(u) : 2u;
    EXPECT_EQ(LevelController::scrollTarget(), target);
    LevelController* c = controller();
    auto* content = c->scrollView->content.get();
    // The children of the content stand in level order, so the target index also picks the cell.
    auto* child = content->gameObject().children()[target]->getComponent<engine::RectTransform>();
    // The expected offset comes from the shared scroll rule fed with the real layout. ScrollRule
    // in the section map tests checks the rule itself against fixed numbers.
    EXPECT_FLOAT_EQ(
        content->anchoredPosition.y,
        ScrollToChild::offsetFor(child->anchoredPosition.y,
                                 c->scrollView->getComponent<engine::RectTransform>()->size().y,
                                 content->size().y));
  }
}

TEST_F(LevelGridTest, ALongSectionScrollsItsGridToTheLevelToPlay) {
  // A catalogue of one 30-level section, so the grid is taller than the view.
  LevelManager::resetForTests();
  // Builds the list 1,2,...,30 with no comma before the first number, as JSON demands.
  std::string levels;
  for (int i = 1; i <= 30; ++i) {
    if (i > 1) levels += ",";
    levels += std::to_string(i);
  }
  const auto root = std::filesystem::temp_directory_path() / "splash-scene-flow-long";
  std::filesystem::create_directories(root / "LevelConfig");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the scene reads the catalogue.
  std::ofstream(root / "LevelConfig" / "sectionConfig.txt")
      << R"({"unlockStarCount":0,"name":"fall","sceneName":[)" << levels << "]}\n";
  engine::Resources::addOverlayRoot(root);
  // Index 24 is the 25th level, far enough down that the grid cannot show it without scrolling.
  PrefManager::setUnlockLevel(0, 24);
  ASSERT_TRUE(enterSection(0));
  LevelController* c = controller();
  auto* content = c->scrollView->content.get();
  const float view = c->scrollView->getComponent<engine::RectTransform>()->size().y;
  // If the content fitted the view the offset would stay 0, and the checks below would say nothing
  // about scrolling.
  ASSERT_GT(content->size().y, view);
  // Positions count downwards as negative numbers while the content's offset is positive, so their
  // sum is the place in the view: a cell at -1500 under an offset of 1000 sits at -500, the middle
  // of a view 1000 high.
  auto* cell = content->gameObject().children()[24]->getComponent<engine::RectTransform>();
  EXPECT_GT(content->anchoredPosition.y, 0.0f);
  // Cell 24 is in view: its centre lies between the view's top and bottom.
  const float centreInView = cell->anchoredPosition.y + content->anchoredPosition.y;
  EXPECT_LT(centreInView, 0.0f);
  EXPECT_GT(centreInView, -view);
  std::filesystem::remove_all(root);
}
