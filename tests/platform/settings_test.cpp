/*
 * Checks how settings are layered and read: built-in defaults from a resource, then settings.json
 * in the data directory, then command line overrides, with the later layer winning. Values are
 * looked up by dotted keys through typed getters that fall back to a default. The settings are
 * static, so the fixture resets them around each test. Problems and loaded overrides are checked
 * through captured log lines.
 */
#include "platform/settings/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/res/resources.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Settings;

class SettingsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Settings::reset();
    dir = testing_support::freshTestFolder("settings");
  }
  void TearDown() override {
    Settings::reset();
    EngineTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Settings::load reads it.
  void write(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
  std::filesystem::path dir;
};

TEST_F(SettingsTest, DefaultsComeFromTheResource) {
  EXPECT_FLOAT_EQ(Settings::getFloat("ads.house.rewarded.countdown"), 5.0f);
  EXPECT_EQ(Settings::getString("ads.house.interstitial.loads"), "fill");
  EXPECT_FALSE(Settings::has("no.such.key"));
  EXPECT_EQ(Settings::getInt("no.such.key", 7), 7);
}

TEST_F(SettingsTest, TheDataDirectoryThenTheCommandLineWin) {
  // Nested objects and a key that itself contains a dot are both reached by the same dotted
  // notation.
  write(R"({"ads": {"house": {"load_latency": 2, "viewer": "watch"}}, "flat.key": true})");
  // The viewer is "watch" in the file and "none" here, so "none" must win. Overrides arrive as
  // text, yet "0.25" has to be readable as a float.
  Settings::load(dir, {{"ads.house.viewer", "none"}, {"ads.house.init_latency", "0.25"}});
  EXPECT_FLOAT_EQ(Settings::getFloat("ads.house.load_latency"), 2.0f);
  EXPECT_EQ(Settings::getString("ads.house.viewer"), "none");
  EXPECT_FLOAT_EQ(Settings::getFloat("ads.house.init_latency"), 0.25f) << "a number stays a number";
  EXPECT_TRUE(Settings::getBool("flat.key"));
  EXPECT_EQ(Settings::getString("ads.house.rewarded.loads"), "fill") << "untouched defaults stay";
}

TEST_F(SettingsTest, ABrokenFileIsReportedAndIgnored) {
  write("{ not json");
  testing_support::LogCapture log;
  Settings::load(dir, {});
  EXPECT_TRUE(log.contains("is not a JSON object; ignored"));
  EXPECT_FLOAT_EQ(Settings::getFloat("ads.house.load_latency"), 0.5f);
}

TEST_F(SettingsTest, AValueOfTheWrongKindGivesTheDefault) {
  // The key exists but holds text, so getInt returns the caller's 3 and logs the key instead of
  // converting "many".
  Settings::set("some.number", "many");
  testing_support::LogCapture log;
  EXPECT_EQ(Settings::getInt("some.number", 3), 3);
  EXPECT_TRUE(log.contains("\"some.number\" is not a number"));
}

TEST_F(SettingsTest, CommandLineOverridesAreKeyEqualsValue) {
  struct Case {
    const char* text;
    bool ok;
    const char* key;
    const char* value;
  };
  // The split is at the first equals sign, so "a=x=y" gives the key a and the value x=y. An empty
  // value is accepted, an empty key is not.
  const Case cases[] = {
      {"a.b=1", true, "a.b", "1"}, {"a=x=y", true, "a", "x=y"}, {"a=", true, "a", ""},
      {"=1", false, "", ""},       {"novalue", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto o = Settings::parseOverride(c.text);
    ASSERT_EQ(o.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(o->first, c.key);
    EXPECT_EQ(o->second, c.value);
  }
}

TEST_F(SettingsTest, SecretsAreNeverLogged) {
  for (const char* key :
       {"ads.sdk_key", "analytics.apiKey", "store.secret", "x.password", "y.token"})
    EXPECT_TRUE(Settings::isSecret(key)) << key;
  EXPECT_FALSE(Settings::isSecret("ads.house.viewer"));
  // This key begins with "key" but is not secret, so a plain search for that word anywhere in the
  // name would be too broad.
  EXPECT_FALSE(Settings::isSecret("keyboard.layout"));
  testing_support::LogCapture log;
  Settings::load({}, {{"ads.sdk_key", "s3cr3t-value"}, {"ads.house.viewer", "watch"}});
  EXPECT_FALSE(log.contains("s3cr3t-value")) << log.joined();
  EXPECT_TRUE(log.contains("ads.sdk_key = (hidden)"));
  EXPECT_TRUE(log.contains("ads.house.viewer = watch"));
  // Hiding affects the log line only; the getter still returns the real value.
  EXPECT_EQ(Settings::getString("ads.sdk_key"), "s3cr3t-value");
}

}  // namespace
