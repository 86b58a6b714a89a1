// How long parsed files are kept: templates for the run, scene files for the last few loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Writes three scenes and one template to a scratch folder added as an overlay root, so a test can
// rewrite a file between loads and tell from the root objects which version was used.
class SceneFileCache : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneFiles::install();
    root_ = testing_support::freshTestFolder("scene-cache");
    fs::create_directories(root_ / "Scenes");
    fs::create_directories(root_ / "Prefabs");
    for (const char* scene : {"one", "two", "three"})
      write(scene, "first");
    writeTemplate("Piece");
    Resources::addOverlayRoot(root_);
  }
  // The cache is cleared along with the folder, so nothing parsed here can answer for the same
  // paths in a later test.
  void TearDown() override {
    EngineTest::TearDown();
    SceneFiles::clearCache();
    fs::remove_all(root_);
  }
  // The object's name marks the version: write("one", "second") makes a scene with the roots
  // "second" and a template instance. The temporary stream closes at the end of the statement, so
  // the text is written out before the next load.
  void write(const std::string& scene, const std::string& object) {
    std::ofstream(root_ / "Scenes" / (scene + ".json"))
        << R"({"objects": [{"name": ")" << object << R"("}, {"template": "Prefabs/piece"}]})";
  }
  void writeTemplate(const std::string& name) {
    std::ofstream(root_ / "Prefabs" / "piece.json") << R"({"name": ")" << name << R"("})";
  }
  static bool shows(const std::string& root) {
    return SceneManager::activeScene().findRoot(root) != nullptr;
  }
  fs::path root_;
};

TEST_F(SceneFileCache, AReloadIsServedFromMemoryButAFileLoadedLongAgoIsReadAgain) {
  ASSERT_TRUE(SceneManager::loadSceneNow("one"));
  write("one", "second");
  writeTemplate("Changed");
  ASSERT_TRUE(SceneManager::loadSceneNow("one"));
  EXPECT_TRUE(shows("first")) << "a retry of the same level reads nothing";
  // Two other scenes push "one" out, so its next load reads the rewritten file, while the template
  // still yields "Piece", not "Changed".
  ASSERT_TRUE(SceneManager::loadSceneNow("two"));
  ASSERT_TRUE(SceneManager::loadSceneNow("three"));
  ASSERT_TRUE(SceneManager::loadSceneNow("one"));
  EXPECT_TRUE(shows("second")) << "levels played long ago are not all kept in memory";
  EXPECT_TRUE(shows("Piece")) << "a template is parsed once for the run";
}

}  // namespace
