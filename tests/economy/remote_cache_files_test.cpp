/*
 * Checks how one remote JSON document becomes the contents of two cached files, the tunables first
 * and the sale offers second. Both tests hand remoteCacheFiles a parsed document and a problem
 * string: a usable document gives a list of paths with optional contents, an unusable one gives
 * nothing and fills the string. The fixture sets the persistent data path before it resets
 * PathHelper, whose paths the results are compared with.
 */
#include "economy/remote_cache_files.hpp"

#include <gtest/gtest.h>

#include "economy/path_helper.hpp"
#include "engine/system/application.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class RemoteCacheFilesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::setPersistentDataPath("/tmp/splash-remote-cache");
    PathHelper::resetForTests();
  }
};

TEST_F(RemoteCacheFilesTest, TheTunablesAndTheSaleOfADocumentBecomeTheCachedFiles) {
  std::string problem;
  auto files = remoteCacheFiles(
      nlohmann::json::parse(R"({"hint_free_level": "3", "promote_man_level": "[1, 2]",
        "promote_man_id": "7", "rate_dialog_delay": "30", "timeGold_total": 100,
        "sale_config": "English|{\"coins\":5000,\"hints\":5,\"oldPrice\":9.99,\"salePrice\":4.99,\"productID\":\"p\",\"productID_ios\":\"q\"}"})"),
      problem);
  ASSERT_TRUE(files) << problem;
  ASSERT_EQ(files->size(), 2u);
  EXPECT_EQ((*files)[0].path, PathHelper::CACHE_REMOTE_CONFIG_FILE());
  // Both sides are parsed, so key order and spacing do not matter. The text "3" comes out as the
  // number 3, while promote_man_id stays a text and rate_dialog_delay is dropped.
  EXPECT_EQ(nlohmann::json::parse(*(*files)[0].content),
            nlohmann::json::parse(R"({"hint_free_level": 3, "promote_man_level": [1, 2],
              "promote_man_id": "7", "timeGold_total": 100})"))
      << "only the tunables, as numbers where the record has numbers";
  EXPECT_EQ((*files)[1].path, PathHelper::CACHE_SALE_REMOTE_CONFIG_FILE());
  ASSERT_TRUE((*files)[1].content);
  EXPECT_EQ(files->at(1).content->substr(0, 8), "English|");

  files = remoteCacheFiles(nlohmann::json::parse(R"({"rate_dialog_delay": "30"})"), problem);
  ASSERT_TRUE(files);
  EXPECT_EQ(*(*files)[0].content, "{}");
  EXPECT_FALSE((*files)[1].content) << "no sale in the document: the built-in one applies";
}

TEST_F(RemoteCacheFilesTest, ADocumentTheGameCannotUseChangesNoFile) {
  // A single bad value refuses the whole document, so neither file would be replaced by half of
  // it.
  for (const char* doc :
       {R"({"hint_free_level": "many"})", R"({"timeGold_count": 0})", R"({"sale_config": 5})",
        R"({"sale_config": "English"})", R"({"sale_config": ""})"}) {
    SCOPED_TRACE(doc);
    std::string problem;
    EXPECT_FALSE(remoteCacheFiles(nlohmann::json::parse(doc), problem));
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
