// The public JSON parsing suite (tests/data/json-test-suite, with its licence) fed to every
// loader of JSON text: a text the standard accepts is accepted, one it refuses is refused,
// and no loader crashes on any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/hint_bean.hpp"
#include "core/section_config.hpp"
#include "economy/remote_cache_files.hpp"
#include "economy/remote_config.hpp"
#include "economy/remote_config_file.hpp"
#include "economy/sale_config_file.hpp"
#include "engine/io/json_limits.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;

fs::path suiteFolder() {
  return fs::path(testing_support::testData("json-test-suite")) / "test_parsing";
}

std::vector<std::string> suiteCases() {
  std::vector<std::string> names;
  // With an error code, a missing folder gives an empty list instead of an exception. This runs
  // while the test cases are being registered, where an exception would stop the whole program.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(suiteFolder(), ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  // Directory order is not defined, and a case's position becomes part of its test name. Sorting
  // keeps the names the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

class JsonSuite : public testing_support::EngineTest,
                  public ::testing::WithParamInterface<std::string> {};

TEST_P(JsonSuite, EveryLoaderTakesTheCaseWithoutHarm) {
  const std::string& name = GetParam();
  // Read as raw bytes, because some cases are about broken encodings and line ends that must reach
  // the parser unchanged.
  std::ifstream in(suiteFolder() / name, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  // The switch is static and would outlast this case, so it is turned on again at the end.
  engine::Log::setEnabled("scene", false);

  std::string error;
  auto parsed = engine::parseJson(text, error);
  // The suite marks its cases by prefix: "y_" must be accepted and "n_" must be refused. The
  // remaining "i_" cases are left to the parser, so either answer passes.
  if (name.starts_with("y_")) {
    EXPECT_TRUE(parsed) << error;
  } else if (name.starts_with("n_")) {
    EXPECT_FALSE(parsed);
  }

  // No result is checked from here on, since a loader may refuse a text for its own reasons. The
  // requirement is that each call returns normally, with the text wrapped as that loader expects
  // it.
  RemoteConfig config;
  applyRemoteConfigText(config, text);
  readSaleText("English|" + text);
  HintBeanList::parse(text, name);
  SectionConfig::parseLine(text, 1);
  // These loaders take a parsed tree, not text, so they run just for the cases that parsed.
  if (parsed) {
    engine::SceneFiles::buildObject(*parsed, name);
    // A fetched remote configuration document.
    platform::remoteConfigValues(*parsed, error);
    remoteCacheFiles(*parsed, error);
  }
  // The data directory's settings file.
  fs::path dataDir = testing_support::freshTestFolder("json-suite");
  std::ofstream(dataDir / "settings.json", std::ios::binary) << text;
  // The text goes in twice: as the settings file and as the value of a setting passed in directly.
  // The empty load after it keeps the case's settings from reaching the next test.
  platform::Settings::load(dataDir, {{"suite.value", text}});
  platform::Settings::load({}, {});
  fs::remove_all(dataDir);
  engine::Log::setEnabled("scene", true);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonSuite, ::testing::ValuesIn(suiteCases()), [](const auto& info) {
  // Cuts off ".json", which is five characters. suiteCases lets no other extension through, so the
  // name is always long enough.
  std::string id = info.param.substr(0, info.param.size() - 5);
  // Test names may hold letters, digits and underscores. A case "y_a-b.json" at index 7 becomes
  // "y_a_b_7". The cast is needed because isalnum is undefined for negative char values.
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return id + "_" + std::to_string(info.index);  // unique after the clean-up
});

// The settings are flattened key by key: an object nested without end would overflow there.
TEST_F(JsonSuite, ASettingsFileNestedWithoutEndIsIgnoredWithALine) {
  fs::path dataDir = testing_support::freshTestFolder("deep-settings");
  // One hundred thousand opened objects, a 1 in the middle and as many closing braces. The text is
  // well formed, so its depth is the one reason to refuse it.
  std::string deep;
  for (int i = 0; i < 100000; ++i)
    deep += "{\"a\": ";
  deep += "1" + std::string(100000, '}');
  std::ofstream(dataDir / "settings.json", std::ios::binary) << deep;
  testing_support::LogCapture log;
  platform::Settings::load(dataDir, {});
  EXPECT_TRUE(log.contains("settings.json is not a JSON object; ignored")) << log.joined();
  platform::Settings::load({}, {});
  fs::remove_all(dataDir);
}

TEST(JsonSuiteFiles, AreInTheTree) {
  // An empty or shortened folder would otherwise just mean fewer cases and still pass.
  EXPECT_GT(suiteCases().size(), 300u);
  EXPECT_TRUE(fs::exists(suiteFolder().parent_path() / "LICENSE"));
}

}  // namespace
