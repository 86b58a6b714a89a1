/*
 * Checks the queue that carries work from any thread to the one that drains it. Actions are
 * posted, wait, and run in order when drain is called, including those posted while it runs. The
 * queue is static state shared by the tests, so the fixture resets it before and after each one.
 */
#include "engine/net/main_thread.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::reset(); }
  void TearDown() override { MainThread::reset(); }
};

TEST_F(MainThreadTest, ActionsWaitForTheDrainAndRunInPostingOrder) {
  std::vector<int> ran;
  MainThread::post([&] { ran.push_back(1); });
  MainThread::post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame drains the queue";
  EXPECT_EQ(MainThread::pending(), 2u);
  MainThread::drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(MainThread::pending(), 0u);
  MainThread::drain();
  EXPECT_EQ(ran.size(), 2u) << "an action runs once";
}

// The nested action joins the back of the queue, behind "second", and drain goes on until the
// queue is empty instead of stopping at the two actions it started with.
TEST_F(MainThreadTest, AnActionPostedDuringTheDrainRunsInTheSameDrain) {
  std::vector<std::string> ran;
  MainThread::post([&] {
    ran.push_back("first");
    MainThread::post([&] { ran.push_back("posted by first"); });
  });
  MainThread::post([&] { ran.push_back("second"); });
  MainThread::drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST_F(MainThreadTest, ActionsFromOtherThreadsRunOnTheDrainingThread) {
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  std::vector<std::thread::id> ranOn;
  // Starting at -1 lets each thread's first action, with i = 0, pass the i - 1 check.
  std::vector<int> lastSeen(kThreads, -1);
  bool inOrder = true;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // The loop variable is captured by value, since t changes while the thread runs.
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        MainThread::post([&, t, i] {
          // No lock is needed on these shared variables: the actions touch them only during the
          // drain, on one thread.
          ranOn.push_back(std::this_thread::get_id());
          inOrder = inOrder && lastSeen[t] == i - 1;
          lastSeen[t] = i;
        });
      }
    });
  }
  for (auto& poster : posters)
    poster.join();
  // Every poster has been joined, so all 8 * 200 = 1600 actions are queued and a single drain must
  // run them.
  MainThread::drain();
  ASSERT_EQ(ranOn.size(), static_cast<std::size_t>(kThreads * kEach));
  for (auto id : ranOn)
    EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(inOrder) << "each thread's actions keep their order";
}

TEST_F(MainThreadTest, AFailingActionIsLoggedAndTheOthersStillRun) {
  testing_support::LogCapture log;
  int ran = 0;
  MainThread::post([] { throw std::runtime_error("broken completion"); });
  MainThread::post([&] { ++ran; });
  MainThread::drain();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.contains("broken completion")) << log.joined();
}

TEST_F(MainThreadTest, ResetDropsWaitingActions) {
  int ran = 0;
  MainThread::post([&] { ++ran; });
  MainThread::reset();
  MainThread::drain();
  EXPECT_EQ(ran, 0);
}

TEST_F(MainThreadTest, WaitForPostedWakesWhenAnotherThreadPosts) {
  // With an empty queue and no time to wait, the call returns false at once.
  EXPECT_FALSE(MainThread::waitForPosted(std::chrono::milliseconds(0)));
  std::thread poster([] { MainThread::post([] {}); });
  EXPECT_TRUE(MainThread::waitForPosted(std::chrono::seconds(10)));
  poster.join();
}

}  // namespace
