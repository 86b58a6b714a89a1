/*
 * Checks a log that stores JSON records one to a line: append order, rotation into a second file
 * at a size limit, and recovery after an incomplete write. Records go in through append and are
 * checked through the static read, which takes a path and so also works on what a killed process
 * left behind. The fixture gives each test a fresh folder.
 */
#include "platform/analytics/json_lines_log.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::JsonLinesLog;

class JsonLines : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing_support::freshTestFolder("jsonlines"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

nlohmann::json event(int i) {
  return {{"service", "firebase"}, {"event", "e" + std::to_string(i)}, {"parameters", {{"n", i}}}};
}

TEST_F(JsonLines, HoldsExactlyTheRecordsAppendedInOrder) {
  JsonLinesLog log(dir_ / "a.jsonl", 1 << 20);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(log.append(event(i)));
  auto back = JsonLinesLog::read(log.path());
  ASSERT_EQ(back.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(back[i], event(i));
}

TEST_F(JsonLines, RotatesAtTheSizeLimitKeepingOneOlderFile) {
  // A record takes over 50 bytes, so twelve of them pass 200 bytes several times. The earliest
  // ones are gone by the end, which is why only the last record and the join between the files are
  // checked.
  JsonLinesLog log(dir_ / "a.jsonl", 200);
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(log.append(event(i)));
  EXPECT_LE(std::filesystem::file_size(log.path()), 200u);
  auto current = JsonLinesLog::read(log.path());
  auto older = JsonLinesLog::read(log.rotatedPath());
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(current.back(), event(11));
  // substr(1) drops the "e" of the event name: if the current file starts with e9, the older one
  // must end with e8.
  EXPECT_EQ(older.back()["event"].get<std::string>().substr(1),
            std::to_string(std::stoi(current.front()["event"].get<std::string>().substr(1)) - 1))
      << "the two files join without a gap";
}

TEST_F(JsonLines, ATornLastLineIsNotReadAndTheNextRecordStartsOnItsOwnLine) {
  auto path = dir_ / "a.jsonl";
  JsonLinesLog log(path, 1 << 20);
  ASSERT_TRUE(log.append(event(1)));
  // The fragment has no closing braces and no newline. The temporary stream closes at the end of
  // this statement, so the bytes are in the file before read runs.
  std::ofstream(path, std::ios::app) << R"({"service": "firebase", "event": "e2", "param)";
  EXPECT_EQ(JsonLinesLog::read(path).size(), 1u);
  ASSERT_TRUE(log.append(event(3)));
  auto back = JsonLinesLog::read(path);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], event(1));
  EXPECT_EQ(back[1], event(3));
}

TEST_F(JsonLines, AWriterKilledMidWriteLeavesOnlyWholeRecords) {
  auto path = dir_ / "a.jsonl";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child loops until it is killed, so it never returns into the test runner.
  if (child == 0) {
    JsonLinesLog log(path, 1 << 24);
    nlohmann::json big = event(0);
    big["parameters"]["pad"] = std::string(4000, 'x');
    for (int i = 0;; ++i) {
      big["event"] = "e" + std::to_string(i);
      log.append(big);
    }
  }
  // Kill it once it has written some records, most likely in the middle of one.
  for (int i = 0;
       i < 500 && (!std::filesystem::exists(path) || std::filesystem::file_size(path) < 40000); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto back = JsonLinesLog::read(path);
  ASSERT_GE(back.size(), 5u);
  // The child counts from zero, so a record's index must equal the number in its name. The 16 MiB
  // limit keeps a rotation from moving e0 out of this file.
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i]["event"], "e" + std::to_string(i))
        << "no record lost or torn before the last";
    EXPECT_EQ(back[i]["parameters"]["pad"].get<std::string>().size(), 4000u);
  }
  // A new writer carries on after whatever the killed one left.
  JsonLinesLog log(path, 1 << 24);
  ASSERT_TRUE(log.append(event(-1)));
  auto after = JsonLinesLog::read(path);
  ASSERT_EQ(after.size(), back.size() + 1);
  EXPECT_EQ(after.back(), event(-1));
}

}  // namespace
