/*
 * Checks the sender end to end: scores, amounts and custom figures leave as GET requests to an
 * HTTP server inside the test, and the raw targets it records are compared as text. A submission
 * waits until consent and the advertising identifier are settled, so ready() brings both in and
 * received() then steps frames until the requests have landed. The server answers on threads of
 * its own while the test steps the sender, hence the lock around the recorded targets.
 */
#include "services/network_stats_sender.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "platform/settings/settings.hpp"
#include "tests/services/services_fixture.hpp"

namespace {

// The statistics server: a loopback HTTP server that records every request's raw target.
class StatsServer {
 public:
  // Returns only when the server is listening. The port is bound before the thread starts, so
  // host() is valid from then on, and letting the system pick it avoids a clash with a port in
  // use.
  StatsServer() {
    server_.Get("/game_progress", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard guard(lock_);
      // Keeps the target as it came over the wire, because decoded parameters would hide the
      // encoding and the order that the tests compare.
      targets_.push_back(req.target);
      res.set_content("ok", "text/plain");
    });
    // One request a connection, so stopping never waits for an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost and the join would wait for ever.
    while (!server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The stop makes the listening call return; without it the join would block, and destroying a
  // thread that is still joinable ends the process.
  ~StatsServer() {
    server_.stop();
    thread_.join();
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  // Hands out a copy made under the lock, so the caller can read it while a handler adds another
  // target.
  std::vector<std::string> targets() {
    std::lock_guard guard(lock_);
    return targets_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::vector<std::string> targets_;
};

class Stats : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The server is a member of the fixture and is already listening when SetUp runs, so its port
    // is known here.
    platform::Settings::set("stats.host", server_.host());
    platform::Settings::set("stats.scheme", "http");  // the loopback server speaks plain HTTP
    platform::Settings::set("analytics.advertising_id", "38400000-8cf0-11bd-b23e-10b96e40000d");
  }
  // Consent answered, the sender made and its advertising identifier in.
  NetworkStatsSender& ready(const char* analytics = "true") {
    startConsent();
    // The first answer is for ads, the second for analytics. Only the analytics one varies between
    // tests, and a "false" there stops the sending.
    plugin_->answer("true", analytics);
    NetworkStatsSender& s = *NetworkStatsSender::instance();
    stepUntil([&] { return s._isConsentSet && s._isGaidSet; }, 30);
    return s;
  }
  // Steps until the server has `n` requests and the sender none in flight.
  std::vector<std::string> received(std::size_t n) {
    // The server records a target before its reply is back, so the count alone could be reached
    // with a request still in flight.
    stepUntil([&] {
      return server_.targets().size() >= n &&
             NetworkStatsSender::instance()->requestsInFlight() == 0;
    });
    return server_.targets();
  }
  std::string base() const {
    return "/game_progress?game_id=com.splashdown.game&gaid=38400000-8cf0-11bd-b23e-10b96e40000d";
  }
  StatsServer server_;
};

TEST_F(Stats, TheWinScoreReachesTheServerWithTheFullQuery) {
  NetworkStatsSender& s = ready();
  // One at a time: requests in flight together may reach the server in any order.
  s.SubmitScore(12, true);
  received(1);
  s.SubmitAmount(3, false);
  received(2);
  s.SubmitCustomStats({{"level name", "fall&rise=1"}, {"stars", "3"}}, false);
  auto got = received(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], base() + "&score=12&is_new_record=True");
  EXPECT_EQ(got[1], base() + "&amount=3&is_new_record=False");
  // Encoding keeps "fall&rise=1" a single value: bare, its & would begin a new parameter.
  EXPECT_EQ(got[2], base() + "&level%20name=fall%26rise%3D1&stars=3&is_new_record=False")
      << "names and values percent-encoded, in insertion order";
}

TEST_F(Stats, TheCooldownAddsUpTheScoresHeldBack) {
  NetworkStatsSender& s = ready();
  s.SubmitScoreCooldown(5, false);
  received(1);  // landed before the next one leaves: two in flight may arrive in either order
  // Three seconds after the first send is still inside the cool-down, so the 7 is held back.
  frames(3 * 60);
  s.SubmitScoreCooldown(7, false);
  // Now 11 s after the first send the cool-down is over, and the 2 leaves together with the held 7
  // as 9.
  frames(8 * 60);
  s.SubmitScoreCooldown(2, false);
  auto got = received(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], base() + "&score=5&is_new_record=False");
  EXPECT_EQ(got[1], base() + "&score=9&is_new_record=False") << "7 held back, then 7 + 2";

  // With this flag a held score is discarded and not added up: the next request carries 1, not 4 +
  // 1 = 5.
  s._isIgnoreOnCooldown = true;
  s.SubmitScoreCooldown(4, false);  // within the cool-down: dropped
  frames(11 * 60);
  s.SubmitScoreCooldown(1, false);
  got = received(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], base() + "&score=1&is_new_record=False");
}

TEST_F(Stats, ATimedMultiplierCountsUntilItRunsOut) {
  NetworkStatsSender& s = ready();
  auto start = std::chrono::system_clock::now();
  // The multiplier runs on the wall clock, so the test sets the time and need not wait: at 30 s of
  // 60 a 5 counts as 10, at 61 s as 5 again.
  engine::WallClock::setNow(start);
  s.SetScoreMultiplier(2, 60);
  engine::WallClock::setNow(start + std::chrono::seconds(30));
  s.SubmitScore(5, false);
  received(1);
  engine::WallClock::setNow(start + std::chrono::seconds(61));
  s.SubmitScore(5, false);
  // Comes before the ASSERT, which could leave the test early with the clock still pinned.
  engine::WallClock::useRealClock();
  auto got = received(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].find("&score=10&"), std::string::npos) << got[0];
  EXPECT_NE(got[1].find("&score=5&"), std::string::npos) << got[1];
}

TEST_F(Stats, NothingIsSentWithoutConsent) {
  NetworkStatsSender& s = ready("false");
  s.SubmitScore(12, true);
  frames(60);
  EXPECT_TRUE(server_.targets().empty());
  // After a refusal the score is dropped and does not stay queued, unlike one submitted before any
  // answer.
  EXPECT_TRUE(s.queue.empty());
}

TEST_F(Stats, NothingIsSentWithoutAHostAndOneLineSaysSo) {
  platform::Settings::set("stats.host", "");
  NetworkStatsSender& s = ready();
  // Capturing starts after ready(), so only lines logged from the two submissions onward are
  // counted.
  testing_support::LogCapture log;
  s.SubmitScore(1, false);
  s.SubmitScore(2, false);
  frames(60);
  EXPECT_TRUE(server_.targets().empty());
  int lines = 0;
  for (const auto& l : log.lines())
    if (l.find("no statistics host") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

// An empty string is the refusal. The hosts smuggle in a path with a query, a user part, a space
// and a fragment; a scheme other than the web's is refused as well, and a missing identifier
// leaves its parameter in place, empty.
TEST_F(Stats, AHostThatWouldChangeTheAddressIsRefused) {
  for (const char* host : {"evil.example/path?", "user@host", "host name", "a#b"})
    EXPECT_EQ(NetworkStatsSender::RequestUrl("https", host, "g", "", {}), "") << host;
  EXPECT_EQ(NetworkStatsSender::RequestUrl("ftp", "stats.example", "g", "", {}), "");
  EXPECT_EQ(NetworkStatsSender::RequestUrl("https", "stats.example", "com.x", "", {}),
            "https://stats.example/game_progress?game_id=com.x&gaid=");
}

TEST_F(Stats, AScoreQueuedBeforeTheAdvertisingIdCarriesTheIdOnceKnown) {
  startConsent();
  NetworkStatsSender& s = *NetworkStatsSender::instance();
  frames(2);
  // The identifier is filled in when the score is sent and not when it is submitted, so the wait
  // costs nothing.
  s.SubmitScore(4, false);  // no answer yet, no identifier yet
  plugin_->answer("true", "true");
  auto got = received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], base() + "&score=4&is_new_record=False");
}

TEST_F(Stats, WithoutTrackingTheAdvertisingIdStaysOut) {
  // SetUp still provides an identifier. ready() waits for _isGaidSet here too, so the flag means
  // the question is settled, even with an empty result.
  platform::Settings::set("analytics.tracking_allowed", false);
  NetworkStatsSender& s = ready();
  s.SubmitScore(4, false);
  auto got = received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "/game_progress?game_id=com.splashdown.game&gaid=&score=4&is_new_record=False");
}

}  // namespace
