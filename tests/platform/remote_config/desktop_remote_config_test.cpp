/*
 * Drives the desktop remote configuration service against a local test server and checks which
 * source answers for a key: defaults, fetched values or values kept from an earlier run. A fetch
 * only brings a document in; ActivateFetched is the step that makes it visible to GetValue and
 * writes the derived files. The fixture points the settings at the server, and its fetch helper
 * runs frames until the callback reports how the task ended. The last test needs no service and
 * checks how text converts to numbers and booleans.
 */
#include "platform/remote_config/desktop_remote_config.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/net/main_thread.hpp"
#include "platform/settings/settings.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/served_json.hpp"

namespace {

using namespace std::chrono_literals;
using platform::DesktopRemoteConfig;
using platform::FetchOutcome;
using platform::LastFetchStatus;
using platform::ValueSource;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DesktopRemoteConfigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Settings are static, so they are reset before and after each test; otherwise the address or
    // timeout of one test would reach the next.
    platform::Settings::reset();
    dir = testing_support::freshTestFolder("remote-config");
    platform::Settings::set("remote_config.url", server.url());
    platform::Settings::set("remote_config.timeout", 2);
  }
  void TearDown() override {
    platform::Settings::reset();
    EngineTest::TearDown();
  }

  // Fetches and waits (in frames) for the answer; answers how the task ended.
  std::optional<FetchOutcome> fetch(DesktopRemoteConfig& service) {
    std::optional<FetchOutcome> outcome;
    service.FetchAsync(0s, [&](FetchOutcome o) { outcome = o; });
    // The loop gives up after 400 rounds. The result is then empty, which compares unequal to any
    // outcome, so the callers' ASSERT_EQ fails instead of hanging.
    for (int i = 0; i < 400 && !outcome; ++i) {
      engine::MainThread::waitForPosted(20ms);
      frames(1);
    }
    return outcome;
  }

  testing_support::ServedJson server;
  std::filesystem::path dir;
};

TEST_F(DesktopRemoteConfigTest, DefaultsAnswerUntilFetchedValuesAreActivated) {
  DesktopRemoteConfig service(dir);
  // Three sources are told apart here: a key with a default, a fetched key, and a key known to
  // neither, which reports StaticValue.
  service.SetDefaults({{"rate_dialog_delay", std::string("90")}, {"flag", false}});
  EXPECT_EQ(service.GetValue("rate_dialog_delay").stringValue, "90");
  EXPECT_EQ(service.GetValue("rate_dialog_delay").source, ValueSource::DefaultValue);
  EXPECT_FALSE(service.GetValue("flag").booleanValue());
  EXPECT_EQ(service.GetValue("unknown").source, ValueSource::StaticValue);

  // The document mixes a string, a boolean and a number; all three must be readable through the
  // typed getters after activation.
  server.answer(R"({"rate_dialog_delay": "30", "flag": true, "hint_free_level": 3})");
  ASSERT_EQ(fetch(service), FetchOutcome::Completed);
  EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(service.GetValue("rate_dialog_delay").stringValue, "90") << "not before activation";

  ASSERT_TRUE(service.ActivateFetched());
  EXPECT_FALSE(service.ActivateFetched()) << "nothing new to activate";
  EXPECT_EQ(service.GetValue("rate_dialog_delay").stringValue, "30");
  EXPECT_EQ(service.GetValue("rate_dialog_delay").source, ValueSource::RemoteValue);
  EXPECT_TRUE(service.GetValue("flag").booleanValue());
  EXPECT_EQ(service.GetValue("hint_free_level").longValue(), 3);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(DesktopRemoteConfigTest, TheLastActivatedValuesOutliveTheRunAndFailedFetches) {
  // Half a second is well below the 2000 ms delay of the second case, so that fetch times out
  // before the server answers.
  platform::Settings::set("remote_config.timeout", 0.5);
  {
    // This block stands for the first run: the service is destroyed at its end, so the value 30
    // can reach the later instances only through the folder.
    DesktopRemoteConfig service(dir);
    server.answer(R"({"rate_dialog_delay": "30"})");
    ASSERT_EQ(fetch(service), FetchOutcome::Completed);
    ASSERT_TRUE(service.ActivateFetched());
  }
  struct Case {
    const char* what;
    int status;
    const char* body;
    std::chrono::milliseconds delay;
  };
  // The timed-out case serves "1" instead of the kept "30", so a late answer that slipped in would
  // show up in the last GetValue check.
  for (const Case& c : {Case{"server error", 500, "{}", 0ms},
                        Case{"timed out", 200, R"({"rate_dialog_delay": "1"})", 2000ms}}) {
    SCOPED_TRACE(c.what);
    DesktopRemoteConfig next(dir);  // the next start
    EXPECT_EQ(next.GetValue("rate_dialog_delay").stringValue, "30") << "kept from the last run";
    server.answer(c.body, c.status, c.delay);
    testing_support::LogCapture log;
    ASSERT_EQ(fetch(next), FetchOutcome::Faulted);
    EXPECT_EQ(next.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(next.Info().lastFetchFailureReason, platform::FetchFailureReason::Error);
    EXPECT_FALSE(next.ActivateFetched());
    EXPECT_EQ(next.GetValue("rate_dialog_delay").stringValue, "30");
    EXPECT_TRUE(log.contains("failed")) << log.joined();
  }
}

TEST_F(DesktopRemoteConfigTest, AMalformedDocumentIsRefusedWithOneLine) {
  // Four ways to be unusable: no JSON at all, an array at the top, a null value, and an object cut
  // off before its closing braces.
  for (const char* body : {"not json", "[1, 2]", R"({"a": null})", "{\"a\": {\"b\": 1"}) {
    SCOPED_TRACE(body);
    DesktopRemoteConfig service(dir);
    server.answer(body);
    testing_support::LogCapture log;
    // The task still counts as Completed because the server did answer. The refusal shows in Info,
    // as Failure with the reason Invalid, so callers must look at both.
    ASSERT_EQ(fetch(service), FetchOutcome::Completed);
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service.Info().lastFetchFailureReason, platform::FetchFailureReason::Invalid);
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.contains("refused")) << log.joined();
    EXPECT_FALSE(service.ActivateFetched());
    EXPECT_FALSE(std::filesystem::exists(service.keptValuesFile()));
  }
}

TEST_F(DesktopRemoteConfigTest, WithoutAnAddressOnlyDefaultsAnswerAndOneLineSaysSo) {
  {
    DesktopRemoteConfig service(dir);
    server.answer(R"({"k": "remote"})");
    ASSERT_EQ(fetch(service), FetchOutcome::Completed);
    service.ActivateFetched();
  }
  platform::Settings::set("remote_config.url", "");
  // The folder still holds the "remote" value activated in the block above, yet k must read as its
  // default once the address is gone.
  DesktopRemoteConfig service(dir);
  service.SetDefaults({{"k", std::string("default")}});
  EXPECT_EQ(service.GetValue("k").stringValue, "default");
  testing_support::LogCapture log;
  ASSERT_EQ(fetch(service), FetchOutcome::Faulted);
  EXPECT_EQ(log.lines().size(), 1u) << log.joined();
  EXPECT_TRUE(log.contains("no address")) << log.joined();
  // The one request belongs to the first block, so the faulted fetch did not reach the server.
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(DesktopRemoteConfigTest, OnlyHttpsIsFetchedExceptFromThisMachine) {
  for (const char* url :
       {"http://example.invalid/config", "ftp://127.0.0.1/config",
        "http://127.0.0.1.example.invalid/config", "http://user@example.invalid/config"}) {
    SCOPED_TRACE(url);
    platform::Settings::set("remote_config.url", url);
    DesktopRemoteConfig service(dir);
    testing_support::LogCapture log;
    ASSERT_EQ(fetch(service), FetchOutcome::Faulted);
    EXPECT_TRUE(log.contains("only https")) << log.joined();
  }
}

TEST_F(DesktopRemoteConfigTest, DerivedFilesAreWrittenOnActivationAndOnlyFromAValidDocument) {
  auto tunables = dir / "data" / "remote.data";
  auto sale = dir / "data" / "sale_remote.data";
  std::filesystem::create_directories(dir / "data");
  std::ofstream(tunables) << "old";
  std::ofstream(sale) << "old sale";
  DesktopRemoteConfig service(dir);
  // The callback turns a document into the files to write. Returning nullopt refuses the whole
  // document, and the text put in problem ends up in the log.
  service.setCacheFiles(
      [&](const nlohmann::json& doc,
          std::string& problem) -> std::optional<std::vector<platform::RemoteCacheFile>> {
        if (doc.contains("bad")) {
          problem = "bad is bad";
          return std::nullopt;
        }
        // A file with text is written on activation, while a file whose content is nullopt is
        // deleted; sale_remote.data takes the second path.
        return std::vector<platform::RemoteCacheFile>{{tunables, doc.dump()}, {sale, std::nullopt}};
      });

  server.answer(R"({"bad": 1})");
  testing_support::LogCapture log;
  ASSERT_EQ(fetch(service), FetchOutcome::Completed);
  EXPECT_EQ(service.Info().lastFetchFailureReason, platform::FetchFailureReason::Invalid);
  EXPECT_TRUE(log.contains("bad is bad")) << log.joined();
  EXPECT_EQ(readFile(tunables), "old");
  EXPECT_EQ(readFile(sale), "old sale");

  server.answer(R"({"good": 1})");
  ASSERT_EQ(fetch(service), FetchOutcome::Completed);
  EXPECT_EQ(readFile(tunables), "old") << "written when activated, not when fetched";
  ASSERT_TRUE(service.ActivateFetched());
  // dump() writes no spaces, so the text differs from the served {"good": 1}.
  EXPECT_EQ(readFile(tunables), R"({"good":1})");
  EXPECT_FALSE(std::filesystem::exists(sale));
  for (auto& entry : std::filesystem::directory_iterator(dir / "data"))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(ConfigValueTest, TextReadsAsNumbersAndBooleans) {
  struct Case {
    const char* text;
    long long asLong;
    double asDouble;
    bool asBool;
  };
  // Surrounding spaces are ignored, "2.5" is cut to 2 as a long, and text that is no number gives
  // 0. Being a non-zero number is not enough for true: "12" is false, while "1", "true" and "On"
  // are true.
  for (const Case& c :
       {Case{"12", 12, 12, false}, Case{" 7 ", 7, 7, false}, Case{"2.5", 2, 2.5, false},
        Case{"abc", 0, 0, false}, Case{"true", 0, 0, true}, Case{"1", 1, 1, true},
        Case{"", 0, 0, false}, Case{"On", 0, 0, true}}) {
    SCOPED_TRACE(c.text);
    platform::ConfigValue v{c.text, ValueSource::RemoteValue};
    EXPECT_EQ(v.longValue(), c.asLong);
    EXPECT_DOUBLE_EQ(v.doubleValue(), c.asDouble);
    EXPECT_EQ(v.booleanValue(), c.asBool);
  }
}

}  // namespace
