/*
 * Drives the key-value store against real SQLite files and judges what was kept by opening the
 * same path again with another store object. States the store would not produce itself are made
 * from outside: raw SQLite calls write foreign or newer files, byte writes spoil pages, a forked
 * child kills itself, and a file size limit plays the full disk. Log capture begins just before
 * the calls under test, because several outcomes are told apart by the number and wording of the
 * lines logged. The damage writers feed one parameterised test, which expects the same recovery
 * from each of them.
 */
#include "engine/store/key_value_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <fstream>
#include <limits>

#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory and a store path inside it that does not exist yet. The
// process id and the test name in the directory name keep test processes that run side by side out
// of each other's files.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("splash-store-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that died before TearDown may have left a directory of the
    // same name; its old store would otherwise be opened as this test's own.
    fs::remove_all(dir_);
    // The name of a parameterised test contains a slash, as in "IsSetAside.../Garbage", so the
    // path can be two levels deep and the plural form is needed.
    fs::create_directories(dir_);
    file_ = dir_ / "player.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The set-aside store files, without their companion log files.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      // SQLite keeps a write-ahead log and a shared memory file beside a database. If they were
      // counted, one store set aside could look like three.
      bool companion = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.find(".damaged-") != std::string::npos && !companion) found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(KeyValueStoreTest, ValuesOfEveryKindSurviveReopening) {
  {
    // The inner scope destroys this store before the path is opened again, so the values read
    // below come from the file and not from this object.
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("coins", 250);
    store.setInt("lowest", std::numeric_limits<std::int32_t>::min());
    store.setInt("highest", std::numeric_limits<std::int32_t>::max());
    store.setString("Localization_lan", "ChineseTraditional");
    store.setString("unicode", "繁體中文 — ß");
    store.setString("empty", "");
    store.setFloat("volume", 0.1f);
    store.setInt("coins", 300);  // the last write wins
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("coins"), 300);
  EXPECT_EQ(store.getInt("lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("highest"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.getString("Localization_lan"), "ChineseTraditional");
  EXPECT_EQ(store.getString("unicode"), "繁體中文 — ß");
  EXPECT_TRUE(store.hasKey("empty"));
  // An empty string that was stored is not the same as a missing key: the caller's default must
  // not replace it.
  EXPECT_EQ(store.getString("empty", "default"), "");
  // The comparison is exact on purpose: 0.1f has no exact binary value, so storing it through a
  // text with too few digits would show here.
  EXPECT_EQ(store.getFloat("volume"), 0.1f) << "a float comes back bit for bit";
}

TEST_F(KeyValueStoreTest, MissingKeysAnswerTheCallersDefault) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_FALSE(store.hasKey("coins"));
  EXPECT_EQ(store.getInt("coins"), 0);
  EXPECT_EQ(store.getInt("coins", 42), 42);
  EXPECT_EQ(store.getString("name"), "");
  EXPECT_EQ(store.getString("name", "player"), "player");
  EXPECT_EQ(store.getFloat("volume", 0.5f), 0.5f);
}

TEST_F(KeyValueStoreTest, ReadingAnotherKindAnswersTheDefaultAndIsReportedOnce) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  store.setString("level", "12");
  store.setInt("count", 7);
  store.setFloat("ratio", 2.5f);

  // Capture starts after the writes, so the line count below covers the reads alone.
  testing_support::LogCapture log;
  EXPECT_EQ(store.getInt("level", -1), -1) << "a text is never read as a number";
  EXPECT_EQ(store.getInt("level", -1), -1);
  EXPECT_EQ(store.getString("count", "none"), "none");
  EXPECT_EQ(store.getFloat("count", 1.5f), 1.5f) << "an integer is not a float";
  EXPECT_EQ(store.getInt("ratio", 3), 3);
  EXPECT_EQ(store.getString("level"), "12") << "the stored value is untouched";
  // Five reads above ask for the wrong kind: two on level, two on count, one on ratio. The report
  // is kept per key and not per pair of kinds, so count gives one line although it was read both
  // as a text and as a float.
  EXPECT_EQ(log.lines().size(), 3u) << "one report per key" << log.joined();
  EXPECT_TRUE(log.contains("'level' holds a text, read as an integer")) << log.joined();
}

TEST_F(KeyValueStoreTest, KeysAreDataNotSql) {
  // Pasted into a quoted SQL literal, this key would end the literal and drop the table. Reading
  // "other" after the reopening shows that the table is still there.
  const std::string key = "x'); DROP TABLE entries; --";
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    store.setString(key, "it's \"quoted\"");
    store.setInt("other", 1);
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getString(key), "it's \"quoted\"");
  EXPECT_EQ(store.getInt("other"), 1);
}

TEST_F(KeyValueStoreTest, DeletesAreDurable) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setInt("c", 3);
    store.deleteKey("a");
  }
  {
    // This second store checks the single delete and then makes the next change; only the third
    // one can tell whether deleteAll reached the file.
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b"), 2);
    store.deleteAll();
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_FALSE(store.hasKey("c"));
}

// The child writes and is killed the moment the call returns: no destructor, no close, no
// flush of any buffer it may hold.
TEST_F(KeyValueStoreTest, AWriteSurvivesAProcessKilledRightAfterIt) {
  {
    // The parent's store must be closed before the fork, since an SQLite connection may not be
    // carried into a child process.
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("coins", 10);
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store;
    // _exit leaves the child without running destructors or the test framework's exit work. The
    // codes tell the parent how far the child came: 3 for a failed open, 4 if the kill did not end
    // it.
    if (!store.open(file_)) _exit(3);
    store.setInt("coins", 1234);
    store.setString("skin", "12");
    store.setFloat("volume", 0.75f);
    // Deleting a key that was never stored must not disturb the writes before and after it.
    store.deleteKey("missing-anyway");
    store.setInt("levelPassed", 7);
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  testing_support::LogCapture log;
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("coins"), 1234);
  EXPECT_EQ(store.getString("skin"), "12");
  EXPECT_EQ(store.getFloat("volume"), 0.75f);
  EXPECT_EQ(store.getInt("levelPassed"), 7);
  // The kill can leave a log file that was never merged into the database. Opening must recover
  // from it, not take it for damage and set the store aside.
  EXPECT_FALSE(log.contains("damaged")) << log.joined();
}

// Not an SQLite file at all: the text stands where the database header should be.
void writeGarbage(const fs::path& file) {
  std::ofstream(file, std::ios::binary) << "this is not a store, just some text that got here";
}

// SQLite opens this file without complaint. Only the columns of the table are wrong, so the
// mismatch shows when the table is examined, not when the file is opened.
void writeForeignTable(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE entries (something_else TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The right columns, but nothing keeps one row per key.
void writeTableWithoutUniqueKey(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE entries (key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT);"
               "INSERT INTO entries VALUES ('key1', 0, 1, NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A real store whose pages were overwritten in the middle, past the file header.
void writeStoreWithDamagedPages(const fs::path& file) {
  {
    KeyValueStore store;
    store.open(file);
    // The values alone take 400 * 40 = 16000 bytes, so the file reaches beyond byte 12388, where
    // the noise written below ends.
    for (int i = 0; i < 400; ++i)
      store.setString("key" + std::to_string(i), std::string(40, 'x'));
  }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // Moves everything from the log into the main file and gives up the log. Otherwise intact copies
  // of the pages in the log could hide the damage done to the main file.
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  // Opening for both reading and writing keeps the contents; an output stream alone would truncate
  // the file.
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  // The noise covers bytes 4196 to 12387. With pages of 4096 bytes that leaves the whole first
  // page, with the file header and the schema, as it was.
  io.seekp(4096 + 100);
  std::string noise(8192, '\x5a');
  io.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// One way to spoil a store: the function writes the file at the given path, and the name becomes
// the suffix of the test's name.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path&);
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedStoreTest : public KeyValueStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideLoggedAndReplacedByDefaults) {
  GetParam().damage(file_);
  // Taken before the open, which moves the file away; the size is compared with that of the file
  // set aside.
  auto damagedSize = fs::file_size(file_);

  testing_support::LogCapture log;
  KeyValueStore store;
  // A damaged store that was replaced counts as a successful open, unlike one that cannot be
  // reached, because writes go to a file again.
  EXPECT_TRUE(store.open(file_)) << log.joined();
  EXPECT_TRUE(log.contains("damaged store")) << log.joined();
  EXPECT_EQ(store.getInt("key1", -5), -5) << "reads answer the defaults";

  auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept for inspection";
  EXPECT_EQ(fs::file_size(aside[0]), damagedSize);
  EXPECT_TRUE(log.contains(aside[0].string())) << log.joined();

  store.setInt("coins", 5);
  store.close();
  KeyValueStore reopened;
  EXPECT_TRUE(reopened.open(file_));
  EXPECT_EQ(reopened.getInt("coins"), 5) << "the new store takes writes again";
}

// GoogleTest accepts only letters, digits and underscores in these suffixes, so the case names
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest,
                         ::testing::Values(DamageCase{"Garbage", writeGarbage},
                                           DamageCase{"ForeignTable", writeForeignTable},
                                           DamageCase{"NoUniqueKey", writeTableWithoutUniqueKey},
                                           DamageCase{"DamagedPages", writeStoreWithDamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, AStoreThatCannotBeReachedKeepsWorkingInMemory) {
  fs::create_directories(file_);  // a directory where the file should be
  testing_support::LogCapture log;
  KeyValueStore store;
  // False means that nothing will be kept on disk, not that the object is unusable: the writes and
  // reads below still work.
  EXPECT_FALSE(store.open(file_));
  EXPECT_TRUE(log.contains("in memory only")) << log.joined();
  EXPECT_TRUE(fs::is_directory(file_)) << "what cannot be opened is not moved away";
  store.setInt("coins", 9);
  EXPECT_EQ(store.getInt("coins"), 9);
}

TEST_F(KeyValueStoreTest, OpenCreatesMissingFolders) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(dir_ / "deeper" / "still" / "player.db"));
  store.setInt("coins", 1);
  EXPECT_TRUE(fs::exists(dir_ / "deeper" / "still" / "player.db"));
}

TEST_F(KeyValueStoreTest, CloseGoesBackToAnEmptyMemoryStore) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  store.setInt("coins", 3);
  store.close();
  // After close the object no longer answers from the file, yet the 3 stays on disk. The write of
  // 4 goes to memory alone, which is why the reopened store reads 3.
  EXPECT_FALSE(store.hasKey("coins"));
  EXPECT_TRUE(store.file().empty());
  store.setInt("coins", 4);  // not written to the file
  KeyValueStore reopened;
  ASSERT_TRUE(reopened.open(file_));
  EXPECT_EQ(reopened.getInt("coins"), 3);
}

}  // namespace

namespace {

// Reads the version number from the file over a read-only connection of its own, so that looking
// cannot change what is checked. Without a row the answer is -1; a failed prepare leaves the
// statement null, and stepping that does not return SQLITE_ROW.
int storedVersion(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
  int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return version;
}

TEST_F(KeyValueStoreTest, AStoreOfALaterVersionIsPlayedFromMemoryAndNeverWritten) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    store.setInt("coin", 70);
  }
  EXPECT_EQ(storedVersion(file_), 1);
  sqlite3* db = nullptr;
  sqlite3_open(file_.c_str(), &db);
  sqlite3_exec(db, "PRAGMA user_version = 5", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  testing_support::LogCapture log;
  KeyValueStore store;
  EXPECT_FALSE(store.open(file_));
  EXPECT_EQ(log.lines().size(), 1u) << log.joined();
  EXPECT_TRUE(log.contains("later version")) << log.joined();
  EXPECT_EQ(store.getInt("coin"), 70) << "its values are still played";
  store.setInt("coin", 80);
  EXPECT_EQ(store.getInt("coin"), 80);
  // Closed before the file is examined, so that anything close might still write would be seen by
  // the checks below.
  store.close();

  EXPECT_EQ(storedVersion(file_), 5) << "never written down to this version";
  // A later version is not damage, so the file has to stay at its own path.
  EXPECT_TRUE(asideFiles().empty());
  KeyValueStore later;
  later.open(file_);
  EXPECT_EQ(later.getInt("coin"), 70) << "the file is left as the later version wrote it";
}

TEST_F(KeyValueStoreTest, ATransactionIsOneCommitAndNestsIntoTheOutermost) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  // Commits are counted from here because opening the store may have made some of its own.
  auto before = store.commitCount();
  {
    KeyValueStore::Transaction outer("a test event", store);
    store.setInt("a", 1);
    {
      KeyValueStore::Transaction inner("a part of it", store);
      store.setInt("b", 2);
    }
    EXPECT_EQ(store.commitCount(), before) << "the inner one waits for the outer";
    store.setString("c", "3");
    EXPECT_EQ(store.getInt("a"), 1) << "reads inside see the new values";
  }
  EXPECT_EQ(store.commitCount(), before + 1);
  store.setInt("d", 4);
  EXPECT_EQ(store.commitCount(), before + 2) << "a lone write is its own commit";
}

// A kill lands inside an event's writes: afterwards none of them, or all, are on disk.
TEST_F(KeyValueStoreTest, AnEventKilledHalfWayLeavesNoneOfItsWrites) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file_));
    // A known earlier value lets the end of the test tell an undone write, 3, from a kept one, 4.
    store.setInt("unlockLevel_0", 3);
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store;
    if (!store.open(file_)) _exit(3);
    // The kill comes while this transaction is still open, so its destructor never runs and no
    // commit is asked for.
    KeyValueStore::Transaction win("a win", store);
    store.setInt("unlockLevel_0", 4);
    store.setInt("LevelPassed", 4);
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("unlockLevel_0"), 3);
  EXPECT_FALSE(store.hasKey("LevelPassed"));
}

// The disk fills during a run: the event's writes fail together, and it is said once.
TEST_F(KeyValueStoreTest, AFullDiskRefusesAWholeEventWithOneLine) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file_));
  // This write is committed before the limit is set. It gives the log its present size and leaves
  // the value that must survive the failed event.
  store.setInt("unlockLevel_0", 3);
  fs::path wal = file_;
  wal += "-wal";
  ASSERT_TRUE(fs::exists(wal));

  // No file of this process may grow past the log's present size.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with an error that the store can handle.
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards without
  // privileges.
  full.rlim_cur = fs::file_size(wal);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  testing_support::LogCapture log;
  {
    KeyValueStore::Transaction win("the win of level 0_3", store);
    store.setInt("unlockLevel_0", 4);
    store.setInt("LevelPassed", 4);
    store.setInt("levelStar_0_3", 3);
    store.setInt("AdsCounter", 1);
    // Committed by hand so that the result can be read while the limit holds. The end of the scope
    // must not report the failure again, as the count of one line below checks.
    EXPECT_FALSE(win.commit());
  }
  // The limit holds for every file the process writes, so it is lifted before the checks and
  // before the store is closed.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(log.lines().size(), 1u) << log.joined();
  EXPECT_TRUE(log.contains("the win of level 0_3 not stored")) << log.joined();
  EXPECT_EQ(store.getInt("levelStar_0_3"), 3) << "the run keeps what the player earned";
  store.close();

  KeyValueStore reopened;
  ASSERT_TRUE(reopened.open(file_));
  EXPECT_EQ(reopened.getInt("unlockLevel_0"), 3) << "none of the event, not a half of it";
  EXPECT_FALSE(reopened.hasKey("LevelPassed"));
  EXPECT_FALSE(reopened.hasKey("levelStar_0_3"));
}

}  // namespace
