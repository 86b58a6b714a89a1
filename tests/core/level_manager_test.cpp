/*
 * Checks how the level catalogue is read and how a player moves through it: which scene a position
 * loads, when the next section opens, and how stars and level numbers add up. Most tests write a
 * small catalogue into a scratch resource root and replace the scene builder with one that only
 * notes names, so a load request can be checked without a real scene. Stars are counted when the
 * catalogue is first read and then kept, so a test stores the player's record before its first
 * LevelManager query or publishes STARS_UPDATE afterwards. The last two tests read the catalogue
 * the game ships with.
 */
#include "core/level_manager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "frontend/section_controller.hpp"
#include "tests/support/catalogue_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// fall: 4 levels, open from the start; "sea saw": 3 levels at 6 stars; rope: 2 levels at 12.
constexpr const char* kCatalogue = R"({"unlockStarCount":0,"name":"fall","sceneName":[1,2,3,4]})"
                                   "\n"
                                   R"({"unlockStarCount":6,"name":"sea saw","sceneName":[5,7,9]})"
                                   "\n"
                                   R"({"unlockStarCount":12,"name":"rope","sceneName":[1,2]})"
                                   "\n";

// Stores what the win dialog would after every level of a section was won with `stars`.
void passSection(std::int32_t section, std::int32_t levels, std::int32_t stars) {
  for (std::int32_t level = 0; level < levels; ++level)
    PrefManager::setStar(section, level, stars);
  // The unlock index equals the number of levels, one past the last 0-based level, and that marks
  // the section as finished.
  PrefManager::setUnlockLevel(section, levels);
}

class LevelManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories.
    root_ = fs::temp_directory_path() /
            ("splash-core-levels-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left behind by a run that ended early would otherwise be read as this test's
    // catalogue; the test without a catalogue needs the root empty.
    fs::remove_all(root_);
    engine::Resources::setBaseRoot(root_);
    // Returning true reports the scene as built, so loading goes through although the scene stays
    // empty.
    engine::SceneManager::setBuilder([this](const std::string& name, engine::Scene&) {
      built_.push_back(name);
      return true;
    });
  }

  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(root_);
  }

  // Has to run before the first LevelManager query of a test. Binary mode keeps the line ends as
  // given, which the CR LF test depends on.
  void catalogue(const std::string& text) {
    fs::create_directories(root_ / "LevelConfig");
    std::ofstream(root_ / "LevelConfig" / "sectionConfig.txt", std::ios::binary) << text;
  }

  // The scene the last request loaded, or "" when none was asked for since the last call.
  std::string loaded() {
    // Requests only wait in the scene manager until processPending(). Clearing the list first
    // keeps a scene from an earlier call from being returned again.
    built_.clear();
    engine::SceneManager::processPending();
    return built_.empty() ? "" : built_.back();
  }

  // Both numbers are 0-based positions, not scene numbers: at(1, 2) is the third level of "sea
  // saw", whose scene number is 9.
  static void at(std::int32_t section, std::int32_t level) {
    LevelManager::sectionIndex(section);
    LevelManager::levelIndex(level);
  }

  fs::path root_;
  std::vector<std::string> built_;
};

TEST_F(LevelManagerTest, ReadsSectionsInLineOrderWithStarsFromTheRecord) {
  catalogue(kCatalogue);
  PrefManager::setStar(0, 0, 3);
  PrefManager::setStar(0, 3, 2);
  PrefManager::setStar(1, 2, 1);
  PrefManager::setStar(1, 3, 3);  // beyond the section's levels: not counted

  // This first query reads the catalogue and counts the stars, so the record must be complete by
  // now.
  ASSERT_EQ(LevelManager::getSectionCount(), 3);
  const auto& fall = LevelManager::getSection(0);
  EXPECT_EQ(fall.name, "fall");
  EXPECT_EQ(fall.unlockStarCount, 0);
  EXPECT_EQ(fall.sceneName, (std::vector<std::int32_t>{1, 2, 3, 4}));
  // Three stars for each of the 4 levels make 12; the record holds 3 + 2 = 5 of them.
  EXPECT_EQ(fall.totalStars, 12);
  EXPECT_EQ(fall.starGeted, 5);
  EXPECT_EQ(LevelManager::getSection(1).name, "sea saw");
  EXPECT_EQ(LevelManager::getSection(1).starGeted, 1);
  EXPECT_EQ(LevelManager::getSection(2).name, "rope");
  // The 9 levels of the three sections give 27 stars at most. The earned 6 are 5 from "fall" and 1
  // from "sea saw", without the 3 stored past its end.
  EXPECT_EQ(LevelManager::totalStars(), 27);
  EXPECT_EQ(LevelManager::totalStarGeted(), 6);
  EXPECT_EQ(LevelManager::sectionIndex(), 0);
  EXPECT_EQ(LevelManager::levelIndex(), 0);
  EXPECT_EQ(LevelManager::sameLevelCount(), 0);
  EXPECT_EQ(LevelManager::lastSceneName(), "");
}

TEST_F(LevelManagerTest, CrLfBlankAndTrailingLinesGiveOneSectionPerLine) {
  catalogue(
      "\r\n"
      R"({"unlockStarCount":0,"name":"a","sceneName":[1]})"
      "\r\n\r\n\n"
      R"({"unlockStarCount":1,"name":"b","sceneName":[2,3]})"
      "\r\n\r\n\n\n");
  ASSERT_EQ(LevelManager::getSectionCount(), 2);
  EXPECT_EQ(LevelManager::getSection(1).name, "b");
  EXPECT_EQ(LevelManager::totalStars(), 9);
}

TEST_F(LevelManagerTest, MalformedLineIsLoggedAndSkipped) {
  testing_support::LogCapture log;
  catalogue(R"({"unlockStarCount":0,"name":"fall","sceneName":[1,2]})"
            "\n{broken\n"
            R"({"unlockStarCount":3,"name":"rope","sceneName":[4]})"
            "\n");
  // A skipped line leaves no gap: "rope" moves up to index 1. The log message counts lines of the
  // file, starting at 1.
  ASSERT_EQ(LevelManager::getSectionCount(), 2);
  EXPECT_EQ(LevelManager::getSection(1).name, "rope");
  EXPECT_TRUE(log.contains("line 2")) << log.joined();
}

TEST_F(LevelManagerTest, MissingCatalogueLeavesNothingToPlay) {
  testing_support::LogCapture log;
  EXPECT_EQ(LevelManager::getSectionCount(), 0);
  EXPECT_TRUE(log.contains("LevelConfig/sectionConfig")) << log.joined();
  LevelManager::playGame();
  LevelManager::continueGamePlay();
  // Neither call may ask for a scene when there is no section to play.
  EXPECT_EQ(loaded(), "");
  // Even with an empty catalogue getSection() returns a section, one with an empty name, so
  // callers can read its fields.
  EXPECT_EQ(LevelManager::getSection(0).name, "");
}

TEST_F(LevelManagerTest, PlayGameLoadsSectionNameAndSceneNumber) {
  catalogue(kCatalogue);
  at(1, 2);
  LevelManager::playGame();
  EXPECT_EQ(loaded(), "sea saw_9");
  EXPECT_EQ(LevelManager::lastSceneName(), "sea saw_9");
}

TEST_F(LevelManagerTest, LevelSceneNamesJoinSectionAndSceneNumber) {
  catalogue(kCatalogue);
  const LevelManager::Section& seesaw = LevelManager::getSection(1);
  EXPECT_EQ(LevelManager::levelSceneName(seesaw, 0), "sea saw_5");
  EXPECT_EQ(LevelManager::levelSceneName(seesaw, 2), "sea saw_9");
  // An index outside the section gives an empty name; nothing is clamped here, unlike in
  // playGame().
  EXPECT_EQ(LevelManager::levelSceneName(seesaw, 3), "");
  EXPECT_EQ(LevelManager::levelSceneName(seesaw, -1), "");
}

TEST_F(LevelManagerTest, PlayGameClampsALevelPastTheEnd) {
  catalogue(kCatalogue);
  at(0, 9);
  LevelManager::playGame();
  EXPECT_EQ(loaded(), "fall_4");
  // The clamped value is stored back, 9 becoming 3, so the position agrees with the scene that was
  // loaded.
  EXPECT_EQ(LevelManager::levelIndex(), 3);
}

TEST_F(LevelManagerTest, ReplayingTheSameSceneCountsUpAndAnotherResets) {
  catalogue(kCatalogue);
  at(0, 1);
  LevelManager::playGame();
  // The first play of a scene counts as 0: the number tells replays, not plays.
  EXPECT_EQ(LevelManager::sameLevelCount(), 0);
  LevelManager::playGame();
  EXPECT_EQ(LevelManager::sameLevelCount(), 1);
  LevelManager::playGame();
  EXPECT_EQ(LevelManager::sameLevelCount(), 2);
  at(0, 2);
  LevelManager::playGame();
  EXPECT_EQ(LevelManager::sameLevelCount(), 0);
  EXPECT_EQ(LevelManager::lastSceneName(), "fall_3");
  // A different section with the same scene number is another scene.
  at(2, 0);
  LevelManager::playGame();
  at(0, 0);
  LevelManager::playGame();
  // The scenes played last were "rope_1" and then "fall_1", so comparing the scene number alone
  // would have counted a replay.
  EXPECT_EQ(LevelManager::sameLevelCount(), 0);
}

TEST_F(LevelManagerTest, PlayNextStaysInTheSectionWhileItHasLevels) {
  catalogue(kCatalogue);
  at(0, 1);
  LevelManager::playNext();
  EXPECT_EQ(loaded(), "fall_3");
  EXPECT_EQ(LevelManager::levelIndex(), 2);
}

TEST_F(LevelManagerTest, PlayNextEntersTheNextSectionWhenItsStarsAreMet) {
  passSection(0, 4, 2);  // 8 stars, section 1 needs 6
  catalogue(kCatalogue);
  at(0, 3);
  LevelManager::playNext();
  EXPECT_EQ(loaded(), "sea saw_5");
  EXPECT_EQ(LevelManager::sectionIndex(), 1);
  EXPECT_EQ(LevelManager::levelIndex(), 0);
  EXPECT_FALSE(SectionController::showStarUnlockTip);
}

TEST_F(LevelManagerTest, PlayNextIntoALockedSectionShowsTheSectionScreenWithTheTip) {
  passSection(0, 4, 1);  // 4 stars, section 1 needs 6
  catalogue(kCatalogue);
  at(0, 3);
  LevelManager::playNext();
  EXPECT_EQ(loaded(), "Section");
  EXPECT_TRUE(SectionController::showStarUnlockTip);
  // The position moves on to section 1 although it is locked; what differs from the open case is
  // the scene that gets loaded and the tip.
  EXPECT_EQ(LevelManager::sectionIndex(), 1);
  EXPECT_EQ(LevelManager::levelIndex(), 0);
}

TEST_F(LevelManagerTest, PlayNextAfterTheLastLevelShowsTheSectionScreenWithoutTheTip) {
  catalogue(kCatalogue);
  at(2, 1);
  LevelManager::playNext();
  EXPECT_EQ(loaded(), "Section");
  EXPECT_FALSE(SectionController::showStarUnlockTip);
  EXPECT_EQ(LevelManager::sectionIndex(), 2);
  // With no section left to enter, the index stays past the end. A later playGame() would clamp it
  // back to the last level.
  EXPECT_EQ(LevelManager::levelIndex(), 2) << "one past the last level";
}

TEST_F(LevelManagerTest, StarsPublishedByTheWinDialogReachTheThreshold) {
  passSection(0, 4, 1);  // 4 stars
  catalogue(kCatalogue);
  EXPECT_EQ(LevelManager::totalStarGeted(), 4);

  PrefManager::setStar(0, 1, 3);
  // Storing stars does not touch the kept totals; the message, carrying the section's index, makes
  // them follow. Level 1 goes from 1 star to 3, so the total rises from 4 to 6.
  MessageManager::instance().Publish(MessageManager::Event::STARS_UPDATE, 0);
  EXPECT_EQ(LevelManager::totalStarGeted(), 6);
  EXPECT_EQ(LevelManager::getSection(0).starGeted, 6);
  // Nothing changed since: a repeated publish must not count the stars twice.
  MessageManager::instance().Publish(MessageManager::Event::STARS_UPDATE, 0);
  EXPECT_EQ(LevelManager::totalStarGeted(), 6);

  at(0, 3);
  LevelManager::playNext();
  // Exactly 6 stars open a section that asks for 6, so the threshold itself is enough.
  EXPECT_EQ(loaded(), "sea saw_5");
}

TEST_F(LevelManagerTest, StarsUpdateRecountsOnlyTheNamedSection) {
  catalogue(kCatalogue);
  // This query also fixes the counts before the stars below are stored. Without it, the first read
  // would pick up both sections and the test could not tell them apart.
  ASSERT_EQ(LevelManager::totalStarGeted(), 0);
  PrefManager::setStar(0, 0, 3);
  PrefManager::setStar(2, 1, 2);
  MessageManager::instance().Publish(MessageManager::Event::STARS_UPDATE, 2);
  EXPECT_EQ(LevelManager::getSection(2).starGeted, 2);
  // The 3 stars stored for section 0 stay unseen until a message names that section, so the total
  // grows by section 2's 2 stars only.
  EXPECT_EQ(LevelManager::getSection(0).starGeted, 0);
  EXPECT_EQ(LevelManager::totalStarGeted(), 2);

  testing_support::LogCapture log;
  // 3 is one past the last index. The message is logged and otherwise ignored, leaving the totals
  // alone.
  MessageManager::instance().Publish(MessageManager::Event::STARS_UPDATE, 3);
  EXPECT_EQ(LevelManager::totalStarGeted(), 2);
  EXPECT_TRUE(log.contains("unknown section 3")) << log.joined();
}

// A player's record and the place where play should resume. The record is a function because the
// table is built before the tests run, while the stars have to be stored inside the running test,
// after SetUp().
struct ContinueCase {
  const char* what;
  std::function<void()> record;
  std::int32_t section;
  std::int32_t level;
  const char* scene;
};

class LevelManagerContinue : public LevelManagerTest,
                             public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(LevelManagerContinue, PlaysWhereThePlayerLeftOff) {
  const ContinueCase& c = GetParam();
  // Runs before any LevelManager query, so the stars it stores are part of the first count.
  c.record();
  catalogue(kCatalogue);
  at(2, 1);  // wherever a screen left the position before
  LevelManager::continueGamePlay();
  EXPECT_EQ(LevelManager::sectionIndex(), c.section) << c.what;
  EXPECT_EQ(LevelManager::levelIndex(), c.level) << c.what;
  EXPECT_EQ(loaded(), c.scene) << c.what;
  EXPECT_EQ(LevelManager::getContinueSectionIndex(), c.section) << c.what;
}

// The cases turn on two values, the unlock index and the stars. With section 0 finished at 2 stars
// a level, 8 stars meet the 6 that section 1 asks for, and play resumes there. At 1 star a level
// the total is 4, so play stays in section 0 and its unlock index 4 is clamped to 3, which is
// "fall_4".
INSTANTIATE_TEST_SUITE_P(
    Records, LevelManagerContinue,
    ::testing::Values(ContinueCase{"fresh record", [] {}, 0, 0, "fall_1"},
                      ContinueCase{"part of the first section done",
                                   [] { PrefManager::setUnlockLevel(0, 2); }, 0, 2, "fall_3"},
                      ContinueCase{"first section done, next one open",
                                   [] { passSection(0, 4, 2); }, 1, 0, "sea saw_5"},
                      ContinueCase{"first section done, next one still locked",
                                   [] { passSection(0, 4, 1); }, 0, 3, "fall_4"},
                      ContinueCase{"started in the second section",
                                   [] {
                                     passSection(0, 4, 2);
                                     // Section 1 is open with 8 stars, and unlock index 1 picks
                                     // its second level, scene number 7.
                                     PrefManager::setUnlockLevel(1, 1);
                                   },
                                   1, 1, "sea saw_7"},
                      ContinueCase{"progress stored in a section that is locked counts for nothing",
                                   [] {
                                     PrefManager::setUnlockLevel(0, 1);
                                     // Section 2 asks for 12 stars and this record has none, so
                                     // its index is passed over and section 0 decides with index
                                     // 1.
                                     PrefManager::setUnlockLevel(2, 1);
                                   },
                                   0, 1, "fall_2"},
                      ContinueCase{"everything done stays on the last level",
                                   [] {
                                     passSection(0, 4, 3);
                                     passSection(1, 3, 3);
                                     // The unlock index 2 is past the end of "rope" and no section
                                     // follows, so it is clamped to 1, the last level.
                                     passSection(2, 2, 3);
                                   },
                                   2, 1, "rope_2"},
                      ContinueCase{"an unlock index beyond the section is clamped",
                                   [] { PrefManager::setUnlockLevel(0, 40); }, 0, 3, "fall_4"}));

// A position with the two names it should give. The level name counts on across sections, while
// the analytic name starts again at 1 in each section and turns spaces into underscores.
struct NameCase {
  std::int32_t section;
  std::int32_t level;
  const char* levelName;
  const char* analyticName;
};

class LevelManagerNames : public LevelManagerTest,
                          public ::testing::WithParamInterface<NameCase> {};

TEST_P(LevelManagerNames, NumbersLevelsOverAllSections) {
  const NameCase& c = GetParam();
  catalogue(kCatalogue);
  at(c.section, c.level);
  // For position (1, 2) the 4 levels of "fall" come first, so the name is 4 + 2 + 1 = 7. The
  // analytic name ends in 3, the place in the section, and not in the scene number 9.
  EXPECT_EQ(LevelManager::getLevelName(), c.levelName);
  EXPECT_EQ(LevelManager::getAnalyticLevelName(), c.analyticName);
}

// The first and last level of each section are taken, since an error in the running sum shows
// where one section ends and the next begins.
INSTANTIATE_TEST_SUITE_P(
    Positions, LevelManagerNames,
    ::testing::Values(NameCase{0, 0, "1", "fall-1"}, NameCase{0, 3, "4", "fall-4"},
                      NameCase{1, 0, "5", "sea_saw-1"}, NameCase{1, 2, "7", "sea_saw-3"},
                      NameCase{2, 0, "8", "rope-1"}, NameCase{2, 1, "9", "rope-2"}));

TEST_F(LevelManagerTest, LevelNameCountsTwentyLevelSections) {
  std::string twenty = "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]";
  catalogue(R"({"unlockStarCount":0,"name":"a","sceneName":)" + twenty + "}\n" +
            R"({"unlockStarCount":0,"name":"b","sceneName":)" + twenty + "}\n" +
            R"({"unlockStarCount":0,"name":"two words","sceneName":[1,2,3,4,5]})" + "\n");
  at(2, 0);
  // Two full sections come before this one: 20 + 20 + 0 + 1 = 41.
  EXPECT_EQ(LevelManager::getLevelName(), "41");
  at(2, 4);
  EXPECT_EQ(LevelManager::getAnalyticLevelName(), "two_words-5");
}

TEST_F(LevelManagerTest, LevelCountBeforeSection) {
  catalogue(kCatalogue);
  // The sum stops at both ends of the catalogue: a negative index gives 0, and 3 or more gives all
  // 4 + 3 + 2 = 9 levels.
  EXPECT_EQ(LevelManager::getLevelCountBeforeSection(-1), 0);
  EXPECT_EQ(LevelManager::getLevelCountBeforeSection(0), 0);
  EXPECT_EQ(LevelManager::getLevelCountBeforeSection(1), 4);
  EXPECT_EQ(LevelManager::getLevelCountBeforeSection(2), 7);
  EXPECT_EQ(LevelManager::getLevelCountBeforeSection(3), 9);
  EXPECT_EQ(LevelManager::getLevelCountBeforeSection(10), 9);
}

TEST_F(LevelManagerTest, SectionsOutsideTheCatalogueGiveTheFirst) {
  catalogue(kCatalogue);
  // An index past the end falls back to the first section; it is not clamped to the last one,
  // "rope".
  EXPECT_EQ(LevelManager::getSection(3).name, "fall");
  EXPECT_EQ(LevelManager::getSection(100).name, "fall");
  EXPECT_EQ(LevelManager::getSection(2).name, "rope");
  at(1, 0);
  EXPECT_EQ(LevelManager::getCurrentSection().name, "sea saw");
}

// The catalogue the game ships with.
class ShippedCatalogue : public testing_support::CatalogueTest {};

TEST_F(ShippedCatalogue, LoadsCleanlyAndOpensWithTheFirstSectionFree) {
  testing_support::LogCapture log;
  ASSERT_GE(LevelManager::getSectionCount(), 3);
  // Checked only after the count above has made the catalogue load. Any line at all fails, so a
  // skipped catalogue line would show up here.
  EXPECT_TRUE(log.lines().empty()) << log.joined();
  EXPECT_EQ(LevelManager::getSection(0).name, "fall");
  EXPECT_EQ(LevelManager::getSection(0).unlockStarCount, 0);
  for (std::int32_t s = 0; s < LevelManager::getSectionCount(); ++s)
    EXPECT_FALSE(LevelManager::getSection(s).sceneName.empty()) << LevelManager::getSection(s).name;
}

// Each later section waits for stars, more than the one before, but a player who wins every
// level before it with only two stars still opens it.
TEST_F(ShippedCatalogue, ATwoStarPlayerOpensEverySection) {
  std::int32_t levelsBefore = 0;
  std::int32_t previousUnlock = 0;
  for (std::int32_t s = 0; s < LevelManager::getSectionCount(); ++s) {
    const auto& section = LevelManager::getSection(s);
    SCOPED_TRACE(section.name);
    // The first section is left out because it opens at 0 stars, which is not greater than the
    // starting value 0.
    if (s > 0) {
      EXPECT_GT(section.unlockStarCount, previousUnlock);
    }
    // Two stars for each earlier level is the most a section may ask: after 20 levels that is 40.
    // For the first section the bound is 0.
    EXPECT_LE(section.unlockStarCount, 2 * levelsBefore);
    previousUnlock = section.unlockStarCount;
    // Added after the check, so a section's own levels do not count towards opening it.
    levelsBefore += static_cast<std::int32_t>(section.sceneName.size());
  }
}

}  // namespace
