/*
 * Checks how resources are found, decoded and cached: the order of roots and extensions, paths
 * that must be refused, and when a file is read again. Files are written under a private folder
 * whose "base" part is the base root and whose other parts serve as overlays or as places outside
 * every root. A small typed kind, Note, counts its decodes, so a test can tell a cached answer
 * from a fresh one.
 */
#include "engine/res/resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A decoded kind for the typed cache: the file's text, plus a count of decodes.
struct Note {
  std::string text;
};
// Kept outside the decoder, which is a plain function, and set back to 0 for each test.
int noteDecodes = 0;

std::shared_ptr<Note> decodeNote(const fs::path& file) {
  // Counted before the text is looked at, so a failed decode counts as well.
  ++noteDecodes;
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A null result is how a decoder reports a file it cannot use; this exact text lets a test cause
  // that.
  if (text == "corrupt") return nullptr;
  return std::make_shared<Note>(Note{text});
}

// Sets up Resources by itself, without the engine fixture. It goes through global state, so it is
// reset before and after each test.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::reset();
    // The process id and test name keep runs in parallel, and tests within a run, out of each
    // other's files.
    root_ = fs::temp_directory_path() /
            ("splash-res-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    // The folder need not exist yet; write() makes it with the first file.
    Resources::setBaseRoot(root_ / "base");
    noteDecodes = 0;
    Resources::registerKind<Note>({".note"}, decodeNote);
  }
  void TearDown() override {
    Resources::reset();
    fs::remove_all(root_);
  }

  // Paths are relative to the private folder, not to a root, so a test names the root itself:
  // "base/...", "overlay/...". An existing file is replaced.
  void write(const fs::path& relative, const std::string& text) {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path root_;
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtension) {
  write("base/LevelConfig/sectionConfig.txt", "line one\nline two\n");
  write("base/Data/table.json", "{}");
  EXPECT_EQ(Resources::loadText("LevelConfig/sectionConfig"), "line one\nline two\n");
  EXPECT_EQ(Resources::loadText("Data/table"), "{}");
}

TEST_F(ResourcesTest, EmptyTextFileIsAnEmptyTextNotAMissingOne) {
  write("base/Empty.txt", "");
  // Comparing with a filled optional tells an empty text apart from nullopt.
  EXPECT_EQ(Resources::loadText("Empty"), std::optional<std::string>(""));
}

TEST_F(ResourcesTest, MissingTextAnswersNulloptAndIsReportedOnce) {
  testing_support::LogCapture log;
  EXPECT_EQ(Resources::loadText("Nowhere/none"), std::nullopt);
  EXPECT_EQ(Resources::loadText("Nowhere/none"), std::nullopt);
  int reports = 0;
  // Each match adds 1. Two loads of the same missing path must leave a single line in the log.
  for (const auto& line : log.lines())
    reports += line.find("Nowhere/none") != std::string::npos;
  EXPECT_EQ(reports, 1) << log.joined();
}

TEST_F(ResourcesTest, OverlayRootsAreSearchedFirstLastAddedFirst) {
  write("base/Config/game.txt", "base");
  write("first/Config/game.txt", "first");
  write("second/Config/game.txt", "second");
  write("first/Config/only_first.txt", "only first");

  Resources::addOverlayRoot(root_ / "first");
  EXPECT_EQ(Resources::loadText("Config/game"), "first");
  Resources::addOverlayRoot(root_ / "second");
  EXPECT_EQ(Resources::loadText("Config/game"), "second") << "adding a root drops the cache";
  // The newest root lacks this file, so the search goes on to the one added before it.
  EXPECT_EQ(Resources::loadText("Config/only_first"), "only first");

  std::vector<fs::path> expected{root_ / "second", root_ / "first", root_ / "base"};
  EXPECT_EQ(Resources::roots(), expected);
}

TEST_F(ResourcesTest, TextIsCachedUntilTheCacheIsCleared) {
  write("base/Config/game.txt", "old");
  EXPECT_EQ(Resources::loadText("Config/game"), "old");
  write("base/Config/game.txt", "new");
  // The file on disk has changed, but the cached text is what comes back.
  EXPECT_EQ(Resources::loadText("Config/game"), "old");
  Resources::clearCache();
  EXPECT_EQ(Resources::loadText("Config/game"), "new");
}

TEST_F(ResourcesTest, ExtensionsAreTriedInTheGivenOrderWithinEachRoot) {
  write("base/Pic/a.jpg", "jpg");
  write("base/Pic/a.png", "png");
  write("overlay/Pic/a.jpg", "overlay jpg");
  // Both files exist in the base root, so the order of the list decides, and .png comes first.
  EXPECT_EQ(Resources::locate("Pic/a", {".png", ".jpg"}), root_ / "base/Pic/a.png");
  Resources::addOverlayRoot(root_ / "overlay");
  // The search goes root by root and tries all extensions in each. The overlay's .jpg therefore
  // beats the base's .png, although .png is listed first.
  EXPECT_EQ(Resources::locate("Pic/a", {".png", ".jpg"}), root_ / "overlay/Pic/a.jpg")
      << "an overlay file wins over any file of the base root";
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  // Placed right beside the base root, so a path that did climb out would find a real file and
  // fail the test.
  write("secret.txt", "outside every root");
  write("base/inside.txt", "inside");
  testing_support::LogCapture log;
  // The last path holds a null character, and its explicit length of 20 keeps what follows it. Cut
  // off at the null it would read "inside", which exists in the base root, so it must be refused
  // as a whole.
  for (const std::string& path :
       std::vector<std::string>{"../secret", "Dir/../../secret", "/etc/passwd", "", "..",
                                std::string("inside\0/../../secret", 20)}) {
    SCOPED_TRACE(path);
    // The empty extension lets a path match a file name exactly, so "/etc/passwd" is not turned
    // away merely for lacking .txt.
    EXPECT_EQ(Resources::locate(path, {".txt", ""}), std::nullopt);
    EXPECT_EQ(Resources::loadText(path), std::nullopt);
  }
  EXPECT_TRUE(log.contains("refused resource path")) << log.joined();
}

TEST_F(ResourcesTest, DirectoriesAreNotResources) {
  // A folder whose name fits the path and extension exactly; only its being a folder rules it out.
  fs::create_directories(root_ / "base/Folder.txt");
  EXPECT_EQ(Resources::locate("Folder", {".txt"}), std::nullopt);
}

TEST_F(ResourcesTest, TypedKindDecodesOnceAndCachesPerPath) {
  write("base/Notes/a.note", "alpha");
  write("base/Notes/b.note", "beta");
  auto a = Resources::load<Note>("Notes/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "alpha");
  EXPECT_EQ(Resources::load<Note>("Notes/a"), a) << "the same object comes back";
  EXPECT_EQ(Resources::load<Note>("Notes/b")->text, "beta");
  // Three loads but two files: the second load of a came from the cache.
  EXPECT_EQ(noteDecodes, 2);

  Resources::clearCache();
  EXPECT_NE(Resources::load<Note>("Notes/a"), nullptr);
  EXPECT_EQ(noteDecodes, 3) << "a cleared cache decodes again";
}

TEST_F(ResourcesTest, TypedKindRemembersMissingAndUndecodableFiles) {
  write("base/Notes/bad.note", "corrupt");
  testing_support::LogCapture log;
  EXPECT_EQ(Resources::load<Note>("Notes/missing"), nullptr);
  EXPECT_EQ(Resources::load<Note>("Notes/missing"), nullptr);
  EXPECT_EQ(Resources::load<Note>("Notes/bad"), nullptr);
  EXPECT_EQ(Resources::load<Note>("Notes/bad"), nullptr);
  // The missing path never reaches the decoder, so the one decode belongs to bad.note.
  EXPECT_EQ(noteDecodes, 1) << "an undecodable file is not decoded again";
  // One line for each path although both were asked for twice: the remembered failure is not
  // reported again.
  EXPECT_EQ(log.lines().size(), 2u) << log.joined();
  EXPECT_TRUE(log.contains("Notes/missing"));
  EXPECT_TRUE(log.contains("bad.note"));
}

TEST_F(ResourcesTest, TextAndTypedKindsDoNotShareFiles) {
  write("base/Notes/a.txt", "a text");
  EXPECT_EQ(Resources::load<Note>("Notes/a"), nullptr) << "a kind reads only its extensions";
  EXPECT_EQ(Resources::loadText("Notes/a"), "a text");
}

TEST_F(ResourcesTest, ResetGoesBackToTheBuiltInAssets) {
  Resources::addOverlayRoot(root_ / "overlay");
  Resources::reset();
  // The reset removes the overlay and also the base root that SetUp put in place.
  std::vector<fs::path> expected{fs::path(SPLASH_ASSETS_DIR) / "Resources"};
  EXPECT_EQ(Resources::roots(), expected);
}

}  // namespace

TEST_F(ResourcesTest, PreloadDecodesAFolderOnceAndLaterLoadsAreLookups) {
  write("base/Pics/a.note", "a");
  write("base/Pics/Deep/b.note", "b");
  write("base/Pics/c.note", "corrupt");
  write("base/Pics/readme.txt", "not of this kind");
  write("base/Other/d.note", "d");
  write("overlay/Pics/a.note", "overlay a");
  write("overlay/Pics/e.note", "e");
  Resources::addOverlayRoot(root_ / "overlay");
  noteDecodes = 0;

  testing_support::LogCapture log;
  EXPECT_EQ(Resources::preload<Note>("Pics"), 3u);  // a, Deep/b, e; c does not decode
  // One decode each for a, Deep/b, e and the failing c. The base copy of a is hidden by the
  // overlay's and is not decoded.
  EXPECT_EQ(noteDecodes, 4);
  EXPECT_TRUE(log.contains("c.note"));
  EXPECT_EQ(Resources::load<Note>("Pics/a")->text, "overlay a");
  EXPECT_EQ(Resources::load<Note>("Pics/Deep/b")->text, "b");
  // The failure is remembered like a success, so asking again does not decode again.
  EXPECT_EQ(Resources::load<Note>("Pics/c"), nullptr);
  EXPECT_EQ(noteDecodes, 4) << "preloaded resources are not decoded again";
  // Outside the preloaded folder, so it is decoded only now, as the fifth.
  EXPECT_EQ(Resources::load<Note>("Other/d")->text, "d");
  EXPECT_EQ(noteDecodes, 5);

  // The roots are merged: a appears once although both have it, and c is listed although it does
  // not decode. Names are sorted by character code, which puts "Deep" before "a".
  EXPECT_EQ(Resources::list("Pics", {".note"}),
            (std::vector<std::string>{"Pics/Deep/b", "Pics/a", "Pics/c", "Pics/e"}));
  EXPECT_EQ(Resources::preload<Note>("Nowhere"), 0u);
  // Refused for its "..", even though it would lead back into the base root.
  EXPECT_EQ(Resources::preload<Note>("../base"), 0u);
  EXPECT_TRUE(log.contains("refused"));
}
