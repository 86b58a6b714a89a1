#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "ads/ad_networks_manager.hpp"
#include "core/game_controller.hpp"
#include "core/level_manager.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/store/key_value_store.hpp"
#include "frontend/dialog_win.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

using Event = MessageManager::Event;

// What the record holds for the level before the win, and what the win earned.
struct Case {
  const char* name;
  std::int32_t section, level;
  std::int32_t unlockBefore, passedBefore, starsBefore;
  std::int32_t starsEarned;
  // Expected afterwards.
  std::int32_t unlockAfter, passedAfter, starsAfter;
  int newLevelEvents;
  std::vector<std::int32_t> starEvents;  // the section of each STARS_UPDATE
};

const Case kCases[] = {
    {"FirstWin", 0, 0, 0, 0, 0, 3, 1, 1, 3, 1, {0}},
    {"FirstWinWithOneStar", 0, 2, 2, 2, 0, 1, 3, 3, 1, 1, {0}},
    {"FirstWinWithoutStars", 0, 1, 1, 1, 0, 0, 2, 2, 0, 1, {}},
    {"BetterReplay", 0, 1, 3, 3, 1, 3, 3, 3, 3, 0, {0}},
    {"WorseReplay", 0, 1, 3, 3, 3, 1, 3, 3, 3, 0, {}},
    {"EqualReplay", 0, 0, 4, 4, 2, 2, 4, 4, 2, 0, {}},
    {"LastLevelOfASection", 0, 3, 3, 3, 0, 2, 4, 4, 2, 1, {0}},
    {"BetterReplayInTheSecondSection", 1, 0, 2, 6, 2, 3, 2, 6, 3, 0, {1}},
    {"LastLevelOfTheLastSection", 1, 1, 1, 5, 0, 3, 2, 6, 3, 1, {1}},
    // An older build could be killed after storing the unlock alone: the replay counts it.
    {"ReplayAfterAHalfStoredWin", 0, 2, 3, 2, 0, 2, 3, 3, 2, 0, {0}},
};

class WinProgress : public LevelEndTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    auto& bus = MessageManager::instance();
    bus.Subscribe(Event::NEW_LEVEL_PASSED,
                  MessageManager::funsig<>::bindCallable(this, 1, [this] { ++newLevelEvents; }));
    bus.Subscribe(Event::STARS_UPDATE,
                  MessageManager::funsig<std::int32_t>::bindCallable(
                      this, 2, [this](std::int32_t s) { starEvents.push_back(s); }));
  }
  void TearDown() override {
    auto& bus = MessageManager::instance();
    bus.Unsubscribe(Event::NEW_LEVEL_PASSED,
                    MessageManager::funsig<>::bindCallable(this, 1, [] {}));
    bus.Unsubscribe(Event::STARS_UPDATE, MessageManager::funsig<std::int32_t>::bindCallable(
                                             this, 2, [](std::int32_t) {}));
    LevelEndTest::TearDown();
  }

  int newLevelEvents = 0;
  std::vector<std::int32_t> starEvents;
};

TEST_P(WinProgress, IsStoredOnceWhenTheDialogShowsAndNeverLowered) {
  const Case& c = GetParam();
  PrefManager::setUnlockLevel(c.section, c.unlockBefore);
  PrefManager::setLevelPassed(c.passedBefore);
  PrefManager::setStar(c.section, c.level, c.starsBefore);
  playing(c.section, c.level);

  auto* win = showWin(c.starsEarned);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(newLevelEvents, 0) << "nothing is stored before the dialog's first frame";

  seconds(4.0f);  // the whole reveal
  EXPECT_EQ(PrefManager::getUnlockLevel(c.section), c.unlockAfter);
  EXPECT_EQ(PrefManager::getLevelPassed(), c.passedAfter);
  EXPECT_EQ(PrefManager::getStar(c.section, c.level), c.starsAfter);
  EXPECT_EQ(newLevelEvents, c.newLevelEvents);
  EXPECT_EQ(starEvents, c.starEvents);
  // The star total shown already counts this win.
  EXPECT_EQ(text(*win, "Frame/StarCount/Count"),
            std::to_string(LevelManager::totalStarGeted()) + "/18");
  EXPECT_EQ(LevelManager::totalStarGeted(), c.starsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, WinProgress, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Other sections and levels of the record are left as they were.
TEST_F(LevelEndTest, WinTouchesOnlyItsOwnLevel) {
  PrefManager::setUnlockLevel(0, 4);
  PrefManager::setUnlockLevel(1, 0);
  PrefManager::setStar(0, 0, 3);
  PrefManager::setStar(0, 1, 2);
  playing(1, 0);
  showWin(2);
  frames(2);
  EXPECT_EQ(PrefManager::getUnlockLevel(0), 4);
  EXPECT_EQ(PrefManager::getUnlockLevel(1), 1);
  EXPECT_EQ(PrefManager::getStar(0, 0), 3);
  EXPECT_EQ(PrefManager::getStar(0, 1), 2);
  EXPECT_EQ(PrefManager::getStar(1, 0), 2);
  EXPECT_EQ(PrefManager::getStar(1, 1), 0);
}

// What a second connection finds on disk: the win's keys, by name.
std::map<std::string, int> onDisk(const std::filesystem::path& file) {
  std::map<std::string, int> found;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, int_value FROM entries", -1, &select, nullptr);
  while (select != nullptr && sqlite3_step(select) == SQLITE_ROW)
    found[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
        sqlite3_column_int(select, 1);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return found;
}

// A kill lands between two commits, so every commit must leave a whole win on disk.
TEST_F(LevelEndTest, AWinReachesTheDiskInOneCommit) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("splash-win-" + std::to_string(getpid()));
  fs::remove_all(dir);
  auto& store = engine::KeyValueStore::main();
  struct Restore {
    engine::KeyValueStore& store;
    std::filesystem::path dir;
    ~Restore() {
      store.setCommitObserver(nullptr);
      store.close();
      std::filesystem::remove_all(dir);
    }
  } restore{store, dir};
  ASSERT_TRUE(store.open(dir / "player.db"));
  std::vector<std::map<std::string, int>> commits;
  store.setCommitObserver([&] { commits.push_back(onDisk(dir / "player.db")); });

  playing(0, 1);
  PrefManager::setUnlockLevel(0, 1);
  PrefManager::setLevelPassed(1);
  // The ads layer is up long before a level is won, as in the game.
  ASSERT_NE(AdNetworksManager::instance(), nullptr);
  frames(1);
  commits.clear();
  showWin(2);
  frames(2);

  ASSERT_EQ(commits.size(), 1u) << "one sync per win";
  EXPECT_EQ(commits[0]["unlockLevel_0"], 2);
  EXPECT_EQ(commits[0]["LevelPassed"], 2);
  EXPECT_EQ(commits[0]["levelStar_0_1"], 2);
}

// The level's result reaches the win dialog with the dialog itself, not through a shared value
// that another run could have left behind.
TEST_F(LevelEndTest, TheLevelHandsItsStarsToTheWinDialog) {
  playing(0, 0);
  auto* level = engine::createObject("Level").addComponent<GameController>();
  frames(1);
  level->onSkip();
  GameController::starCount = 1;  // a stale value is not what the dialog reads
  seconds(0.5f);
  auto* win = dynamic_cast<DialogWin*>(controller->current.get());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->starCount, 3);
  EXPECT_EQ(PrefManager::getStar(0, 0), 3);
}

TEST_F(LevelEndTest, AWinDialogOpenedWithoutAResultStoresNoStars) {
  playing(0, 0);
  GameController::starCount = 3;
  show<DialogWin>(DialogType::win);
  frames(2);
  EXPECT_EQ(PrefManager::getStar(0, 0), 0);
  EXPECT_EQ(PrefManager::getUnlockLevel(0), 1) << "the level still counts as won";
}

}  // namespace
