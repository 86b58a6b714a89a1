// The game plays the catalogue on from its record and is killed with SIGKILL again and again,
// mostly just after a win. After every kill the store must pass SQLite's integrity check,
// every level the game had left (its covered change to the next level was logged) must hold
// its stars, and the next start must play on from there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/shipped_catalogue.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A running game whose stdout and stderr come through one pipe, read line by line.
class Game {
 public:
  explicit Game(const fs::path& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      std::string binary = testing_support::splashdownBinary();
      execl(binary.c_str(), binary.c_str(), "--headless", "--campaign", "--verbose", "--data-dir",
            dataDir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Game() {
    if (pid_ > 0 && !reaped_) kill();
    if (fd_ >= 0) close(fd_);
  }
  // The next whole line, or nothing when the deadline passed or the game ended.
  std::optional<std::string> line(Clock::time_point deadline) {
    for (;;) {
      if (auto end = pending_.find('\n'); end != std::string::npos) {
        std::string whole = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return whole;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || ended_) return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) {
        ended_ = true;
        continue;
      }
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  // Answers true when the kill found the game still running.
  bool kill() {
    bool running = ::kill(pid_, SIGKILL) == 0;
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return running && WIFSIGNALED(status);
  }
  bool ended() const { return ended_; }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
  bool ended_ = false;
  bool reaped_ = false;
};

struct Record {
  bool intact = false;
  std::map<std::string, int> ints;
};

Record readRecord(const fs::path& file) {
  Record record;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    record.intact = true;  // killed before the store was first opened: nothing to damage
    return record;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::cout << file << ": cannot open: " << sqlite3_errmsg(db) << std::endl;
    sqlite3_close(db);
    return record;
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  record.intact = s && sqlite3_step(s) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  if (!record.intact) std::cout << file << ": integrity check: " << sqlite3_errmsg(db) << std::endl;
  sqlite3_finalize(s);
  sqlite3_prepare_v2(db, "SELECT key, int_value FROM entries WHERE kind = 0", -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW)
    record.ints[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
        sqlite3_column_int(s, 1);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return record;
}

struct Level {
  int number = 0, section = 0, level = 0, stars = 0;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 60;  // the sanitizers slow every start down several times
#else
constexpr int kDefaultKills = 200;
#endif

int killsWanted() {
  const char* asked = std::getenv("SPLASH_SOAK_KILLS");
  return asked ? std::max(1, std::atoi(asked)) : kDefaultKills;
}

TEST(KillSoak, EveryKillLeavesAWholeRecordThatPlaysOn) {
  const fs::path dir = testing_support::freshTestFolder("kill-soak");
  const int wanted = killsWanted();
  std::mt19937 draw(23);  // the same kills every run
  const std::regex playing(R"(^playing (\S+) number=(\d+) section=(\d+) level=(\d+)$)");
  const std::regex won(R"(^(\S+) won stars=(\d+) )");

  int kills = 0, corrupt = 0, lost = 0, winsChecked = 0, resumeFaults = 0, rounds = 1;
  std::map<int, Level> left;  // levels the game moved on from, by number
  int resumeAt = 1;           // where the record says the next start plays on
  // The last level's number, known from the start: a kill between the last win and "campaign
  // done" would otherwise have the next start expected one past the end.
  int catalogue = static_cast<int>(testing_support::shippedLevelCount());
  const auto soakEnd = Clock::now() + std::chrono::minutes(10);

  while (kills < wanted && Clock::now() < soakEnd) {
    Game game(dir / "data");
    // Most kills land just after a win, when the record is written; the rest anywhere.
    const bool aimAtWin = draw() % 10 < 8;
    const int winsBeforeKill = 1 + static_cast<int>(draw() % 3);
    const auto killAt = Clock::now() + std::chrono::milliseconds(draw() % 1500);
    const auto afterWin = std::chrono::microseconds(draw() % 40000);

    std::optional<Level> current;
    int wins = 0, firstNumber = 0;
    bool done = false;
    // Answers true at the moment to kill.
    auto see = [&](const std::string& text) {
      std::smatch m;
      if (std::regex_search(text, m, playing)) {
        current = Level{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), 0};
        if (firstNumber == 0) firstNumber = current->number;
      } else if (current && std::regex_search(text, m, won)) {
        current->stars = std::stoi(m[2]);
        return aimAtWin && ++wins == winsBeforeKill;
      } else if (current && text.find("covered change to ") != std::string::npos) {
        Level& known = left[current->number];
        int best = std::max(known.stars, current->stars);
        known = *current;
        known.stars = best;
        current.reset();
      } else if (text == "campaign done") {
        done = true;
        if (!left.empty()) catalogue = std::max(catalogue, left.rbegin()->first);
      }
      return false;
    };
    for (;;) {
      auto deadline = aimAtWin ? Clock::now() + std::chrono::seconds(30) : killAt;
      auto text = game.line(deadline);
      if (!text) break;
      if (see(*text)) {
        std::this_thread::sleep_for(afterWin);
        break;
      }
    }
    if (game.kill()) ++kills;
    // What the game wrote before it died still tells what it had left.
    while (auto text = game.line(Clock::now() + std::chrono::seconds(5)))
      see(*text);

    // It plays on at the first level its record has not passed; with all passed, the last.
    if (firstNumber != 0 && firstNumber != resumeAt) {
      ++resumeFaults;
      std::cout << "started at level " << firstNumber << ", the record said " << resumeAt
                << std::endl;
    }

    Record record = readRecord(dir / "data" / "player.db");
    if (!record.intact) ++corrupt;
    int unlocked = 0;
    for (auto& [key, value] : record.ints)
      if (key.rfind("unlockLevel_", 0) == 0) unlocked += value;
    for (auto& [number, level] : left) {
      std::string star =
          "levelStar_" + std::to_string(level.section) + "_" + std::to_string(level.level);
      std::string unlock = "unlockLevel_" + std::to_string(level.section);
      bool kept = record.ints[star] >= level.stars && record.ints[unlock] > level.level;
      if (!kept) ++lost;
      ++winsChecked;
    }
    if (record.ints["LevelPassed"] != unlocked) ++lost;
    resumeAt = catalogue > 0 && unlocked >= catalogue ? catalogue : unlocked + 1;

    if (done) {
      // The catalogue is played through: a fresh installation for the next round.
      fs::remove_all(dir / "data");
      left.clear();
      resumeAt = 1;
      ++rounds;
    }
  }
  std::cout << "kill soak: " << kills << " kills, corrupt " << corrupt << ", lost " << lost
            << ", wins checked " << winsChecked << ", resume faults " << resumeFaults << ", rounds "
            << rounds << std::endl;
  RecordProperty("kills", kills);
  EXPECT_GE(kills, std::min(wanted, 50));
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(resumeFaults, 0);
  EXPECT_GT(winsChecked, 0);
  fs::remove_all(dir);
}

}  // namespace
