/*
 * Enters the section map with prepared stars and unlock indices and checks its tiles, its locks,
 * the position it opens at, its star tip and the back key. Stars are summed over all sections to
 * decide a lock, while the unlock indices decide which section the map opens on, so many tests set
 * both. Everything is stored before the scene loads. The last test needs no scene: it gives the
 * scroll rule plain numbers, and the map tests then rely on that rule for the real layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "frontend/dialog_type.hpp"
#include "frontend/scene_anim_cover_manager.hpp"
#include "frontend/scroll_to_child.hpp"
#include "frontend/section_controller.hpp"
#include "frontend/section_item.hpp"
#include "tests/frontend/scene_flow/scene_flow_fixture.hpp"

namespace {

std::string textOf(const engine::Ref<engine::Text>& t) {
  return t ? t->text : "<none>";
}

// An unset reference counts as not shown, so a false result alone does not prove that the object
// exists.
bool shown(const engine::Ref<engine::GameObject>& o) {
  return o && o->activeSelf();
}

}  // namespace

class SectionMapTest : public SceneFlowTest {
 protected:
  SectionController* controller() { return engine::findObjectOfType<SectionController>(); }
  // The content position the map opened at, and where the scroll rule puts child `index`.
  static float contentY(SectionController& c) { return c.scrollView->content->anchoredPosition.y; }
  // Feeds the rule the child's centre, the height of the view and the height of the content, all
  // taken from the loaded scene. The caller must pass an index below the number of children.
  static float ruleFor(SectionController& c, std::size_t index) {
    auto* content = c.scrollView->content.get();
    auto& child = *content->gameObject().children()[index];
    return ScrollToChild::offsetFor(child.getComponent<engine::RectTransform>()->anchoredPosition.y,
                                    c.scrollView->getComponent<engine::RectTransform>()->size().y,
                                    content->size().y);
  }
};

TEST_F(SectionMapTest, ATilePerSectionThenTheClosingTileWithTheirTexts) {
  pass(0, 4, 2);  // 8 of 12 stars in fall
  ASSERT_TRUE(enter("Section"));
  SectionController* c = controller();
  ASSERT_NE(c, nullptr);
  // The total covers both sections: 4 + 3 levels at 3 stars each make 21.
  EXPECT_EQ(textOf(c->stars), "8/21");
  // Three children but two SectionItems below: the closing tile is part of the content and is not
  // a section.
  ASSERT_EQ(c->scrollView->content->gameObject().children().size(), 3u);

  auto items = tiles();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(textOf(items[0]->title), "Free Fall");
  // Levels are numbered across sections, so fall holds 1-4 and seesaw goes on with 5-7.
  EXPECT_EQ(textOf(items[0]->levelIndex), "1-4");
  EXPECT_EQ(textOf(items[0]->progress), "8/12");
  EXPECT_TRUE(shown(items[0]->cleared));
  EXPECT_EQ(textOf(items[1]->title), "Seesaw");
  EXPECT_EQ(textOf(items[1]->levelIndex), "5-7");
  EXPECT_EQ(textOf(items[1]->progress), "0/9");
  EXPECT_FALSE(shown(items[1]->cleared));
  ASSERT_TRUE(items[1]->sectionImg);
  EXPECT_TRUE(items[1]->sectionImg->sprite) << "LevelConfig/SectionImg/seesaw";
}

// seesaw opens at 6 stars: "fewer than" locks, so exactly 6 opens it.
TEST_F(SectionMapTest, ASectionOpensAtExactlyItsStars) {
  struct Case {
    std::int32_t stars;
    bool unlocked;
  };
  // The base is 3 + 3 + 0 = 6 stars. The case of 5 lowers the second level to 2, and the case of 7
  // gives the third level 1.
  for (Case k : {Case{5, false}, Case{6, true}, Case{7, true}}) {
    SCOPED_TRACE(k.stars);
    LevelManager::resetForTests();
    // Every star entry the cases change is written again in each pass, so nothing carries over
    // from the case before.
    PrefManager::setStar(0, 0, 3);
    PrefManager::setStar(0, 1, 3);
    PrefManager::setStar(0, 2, 0);
    if (k.stars == 5) PrefManager::setStar(0, 1, 2);
    if (k.stars == 7) PrefManager::setStar(0, 2, 1);
    PrefManager::setUnlockLevel(0, 3);
    ASSERT_TRUE(enter("Section"));
    // Confirms the prepared sum first; otherwise a wrong set-up would look like a wrong lock.
    ASSERT_EQ(LevelManager::totalStarGeted(), k.stars);
    SectionItem* seesaw = tiles()[1];
    EXPECT_EQ(seesaw->isUnlocked(), k.unlocked);
    EXPECT_EQ(shown(seesaw->lockObj), !k.unlocked);
  }
}

TEST_F(SectionMapTest, ALockedTileExplainsTheStarsAndAnOpenOneGoesToItsLevels) {
  // With nothing stored there are 0 stars, fewer than the 6 seesaw asks for, so its tile is
  // locked.
  ASSERT_TRUE(enter("Section"));
  SectionItem* seesaw = tiles()[1];
  ASSERT_FALSE(seesaw->isUnlocked());
  click(seesaw->gameObject());
  frames(2);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::starUnlockTip));
  EXPECT_TRUE(requested().empty());

  SectionItem* fall = tiles()[0];
  click(fall->gameObject());
  EXPECT_EQ(requested(), std::vector<std::string>{"Level"});
  // The Level scene is requested by name alone, so the tile must also have stored which section to
  // show.
  EXPECT_EQ(LevelManager::sectionIndex(), 0);
}

TEST_F(SectionMapTest, TestModeOpensLockedSections) {
  HintHelpter::openEdit = true;
  ASSERT_TRUE(enter("Section"));
  SectionItem* seesaw = tiles()[1];
  ASSERT_FALSE(seesaw->isUnlocked()) << "the lock is still drawn";
  click(seesaw->gameObject());
  EXPECT_EQ(currentDialog(), -1);
  EXPECT_EQ(requested(), std::vector<std::string>{"Level"});
  // The index has to move to the locked section too, or the grid would open on another one.
  EXPECT_EQ(LevelManager::sectionIndex(), 1);
  EXPECT_TRUE(runUntilIn("Level"));
}

TEST_F(SectionMapTest, OpensOnTheContinueSection) {
  // All of fall is passed and seesaw has a level left, so the map continues at section 1.
  pass(0, 4, 3);
  PrefManager::setUnlockLevel(1, 1);
  ASSERT_TRUE(enter("Section"));
  EXPECT_EQ(SectionController::scrollTarget(), 1u);
  SectionController* c = controller();
  EXPECT_FLOAT_EQ(contentY(*c), ruleFor(*c, 1));
}

TEST_F(SectionMapTest, OpensOnTheClosingTileOnceTheLastSectionIsDone) {
  pass(0, 4, 3);
  // Unlock index 3 equals seesaw's number of levels, so no section is left to continue. The target
  // becomes 2, the child after the last section.
  pass(1, 3, 1);
  ASSERT_TRUE(enter("Section"));
  EXPECT_EQ(SectionController::scrollTarget(), 2u);
  SectionController* c = controller();
  EXPECT_FLOAT_EQ(contentY(*c), ruleFor(*c, 2));
  EXPECT_GT(contentY(*c), 0.0f) << "the closing tile is below the first screen";
}

TEST_F(SectionMapTest, TheStarTipIsShownOnceAfterItsDelay) {
  // A static request left for the next map, so it has to be set before the scene is entered.
  SectionController::showStarUnlockTip = true;
  ASSERT_TRUE(enter("Section", 2));
  EXPECT_FALSE(SectionController::showStarUnlockTip) << "consumed by this map";
  EXPECT_EQ(currentDialog(), -1);
  // Two frames were too few for the delay; with these twenty, about 0.37 s have passed and the tip
  // must be open.
  frames(20);
  EXPECT_EQ(currentDialog(), static_cast<int>(DialogType::starUnlockTip));
}

// One press: the tip closes and the map stays; the next press goes home.
TEST_F(SectionMapTest, TheBackKeyClosesTheTipBeforeLeavingTheMap) {
  ASSERT_TRUE(enter("Section"));
  click(tiles()[1]->gameObject());
  // Gives the tip half a second to finish opening, so that the back key meets a settled dialog.
  frames(30);
  ASSERT_EQ(currentDialog(), static_cast<int>(DialogType::starUnlockTip));
  pressBack();
  frames(30);
  EXPECT_EQ(currentDialog(), -1);
  // The first press must be used up by the tip; a request here would mean that the same press also
  // left the map.
  EXPECT_TRUE(requested().empty());
  pressBack();
  EXPECT_EQ(requested(), std::vector<std::string>{"Home"});
}

// The content's offset d: the child's centre in the middle of the view, never past an end.
TEST(ScrollRule, CentresTheChildWithinTheContentsEnds) {
  struct Case {
    float childY, view, content, expected;
  };
  // The offset is the child's depth less half the view, held between 0 and content less view. At
  // -1500 it is 1500 - 500 = 1000. At -200 it would be -300 and becomes 0; at -2900 it would be
  // 2400 and stops at 3000 - 1000 = 2000. In the last case the upper end is negative, 800 - 1000,
  // and 0 wins.
  for (Case k : {Case{-200, 1000, 3000, 0},      // near the top: stays at the top
                 Case{-1500, 1000, 3000, 1000},  // in the middle: centred
                 Case{-2900, 1000, 3000, 2000},  // near the end: the end of the content
                 Case{-500, 1000, 1000, 0},      // content as tall as the view
                 Case{-700, 1000, 800, 0}}) {    // content shorter than the view stays put
    SCOPED_TRACE(k.childY);
    EXPECT_FLOAT_EQ(ScrollToChild::offsetFor(k.childY, k.view, k.content), k.expected);
  }
}
