/*
 * Checks where a sprite gets its pixels per unit, pivot and border from, and that the manifest is
 * found and cached correctly. Each test works on a fresh folder holding two copies of one picture,
 * so only the settings can make the loaded sprites differ. The folder is added as an overlay root
 * and the sprites are loaded by resource path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using testing_support::testData;

// A picture's settings come from "<name>.sprite.json" next to it, else from its entry in
// "Sprites/manifest", which is found by the picture's resource path under its root.
class SpriteSettingsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = testing_support::freshTestFolder("splash-sprite-settings");
    fs::create_directories(dir_ / "root/Sprites/UI");
    fs::copy_file(testData("render/Pictures/patch.png"), dir_ / "root/Sprites/UI/star.png");
    fs::copy_file(testData("render/Pictures/patch.png"), dir_ / "root/Sprites/UI/coin.png");
    // The star gives no ppu and falls back to the manifest's 50. The coin has its own 25, which
    // the file written next must beat with 10.
    write("root/Sprites/manifest.json", R"({"ppu": 50, "sprites": {
      "Sprites/UI/star": {"pivot": [0, 1], "border": [1, 2, 3, 4]},
      "Sprites/UI/coin": {"ppu": 25}}})");
    write("root/Sprites/UI/coin.sprite.json", R"({"ppu": 10})");
    Sprite::registerResourceKind();
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dir_);
  }
  // Replaces the whole file. The stream is a temporary, so the text is flushed and the file closed
  // by the end of the statement, ready for the next load.
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

  fs::path dir_;
};

TEST_F(SpriteSettingsTest, ManifestEntryIsFoundHoweverTheRootIsSpelled) {
  // The same folder under a second name, so the picture's path and its real location differ.
  fs::create_directory_symlink(dir_ / "root", dir_ / "linked");
  const struct {
    const char* what;
    fs::path root;
  } roots[] = {
      {"plain", dir_ / "root"},
      {"with dots", dir_ / "root" / ".." / "root"},
      {"through a link", dir_ / "linked"},
  };
  for (const auto& r : roots) {
    SCOPED_TRACE(r.what);
    // Drops the previous root and what was cached from it; otherwise the later spellings would get
    // the first one's sprites without a search.
    Resources::reset();
    Resources::addOverlayRoot(r.root);
    auto star = Resources::load<Sprite>("Sprites/UI/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->pixelsPerUnit, 50);  // the manifest's own default
    EXPECT_EQ(star->pivot, (Vec2{0, 1}));
    EXPECT_EQ(star->border.left, 1);
    // The border list starts with left and ends with top: 1 and 4 of [1, 2, 3, 4].
    EXPECT_EQ(star->border.top, 4);
    // The file next to the picture wins over the manifest entry.
    auto coin = Resources::load<Sprite>("Sprites/UI/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->pixelsPerUnit, 10);
  }
}

TEST_F(SpriteSettingsTest, ManifestIsReadAgainAfterTheCacheIsCleared) {
  Resources::addOverlayRoot(dir_ / "root");
  ASSERT_EQ(Resources::load<Sprite>("Sprites/UI/star")->pixelsPerUnit, 50);
  // The new manifest has no entry for the star, so the ppu comes from its default and the pivot
  // goes back to the centre.
  write("root/Sprites/manifest.json", R"({"ppu": 80})");
  // The manifest has to be forgotten along with the sprites: decoding the picture again with the
  // old manifest would still give 50.
  Resources::clearCache();
  EXPECT_EQ(Resources::load<Sprite>("Sprites/UI/star")->pixelsPerUnit, 80);
  EXPECT_EQ(Resources::load<Sprite>("Sprites/UI/star")->pivot, (Vec2{0.5f, 0.5f}));
}

}  // namespace
