// Scene and template files made to hurt: each is refused with a line naming the file, and
// neither the stack nor the memory of the reader grows with what the file asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/json_limits.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The space is reserved up front, since some cases repeat a piece 100000 times.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

// Children nested `depth` levels: {"name":"n","children":[{"name":"n","children":[ ... ]}]}.
std::string nestedChildren(int depth) {
  return R"({"objects": [)" + repeat(R"({"name": "n", "children": [)", depth) +
         repeat("]}", depth) + "]}";
}

// Puts the objects side by side, so that the bounds on their number are met and not the one on
// nesting. The components text goes into each object as it stands, and an empty one gives an empty
// list.
std::string flatObjects(int count, const std::string& components) {
  std::string objects;
  for (int i = 0; i < count; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
               R"(", "components": [)" + components + "]}";
  return R"({"objects": [)" + objects + "]}";
}

// Hides the deep nesting in the value of one override key, where a plain name would be expected.
std::string valueNestedIn(const std::string& key, int depth) {
  return R"({"objects": [{"name": "A", "overrides": [{")" + key + R"(": )" + repeat("[", depth) +
         repeat("]", depth) + "}]}]}";
}

// One bad file: its scene name, which is also the name of the test case, the maker of its text,
// and the words the log must hold.
struct Hostile {
  const char* scene;
  // A function and not the text itself, so a file of 50 MB is built when its case runs and not for
  // the whole table at program start.
  std::string (*text)();
  const char* expected;
};

// Gtest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const Hostile& h, std::ostream* os) {
  *os << h.scene;
}

// The cases aim at one bound at a time. The 1500 bodies, for example, stay well under the 10000
// objects allowed, so it must be the bound on Rigidbody2D that refuses them.
const Hostile kHostile[] = {
    {"deep_children", [] { return nestedChildren(100000); }, "nested deeper than 128 levels"},
    {"deep_arrays",
     [] { return R"({"objects": )" + repeat("[", 100000) + repeat("]", 100000) + "}"; },
     "nested deeper than 128 levels"},
    {"deep_override_type", [] { return valueNestedIn("type", 100000); }, "nested deeper than"},
    {"deep_override_child", [] { return valueNestedIn("child", 100000); }, "nested deeper than"},
    {"huge", [] { return R"({"objects": [], "_pad": ")" + std::string(50u << 20, 'x') + "\"}"; },
     "larger than 16 MB"},
    {"many_objects", [] { return flatObjects(20000, ""); }, "more than 10000"},
    {"many_bodies", [] { return flatObjects(1500, R"({"type": "Rigidbody2D"})"); },
     "1500 Rigidbody2D components, more than 1000"},
    {"broken_template",
     [] { return std::string(R"({"objects": [{"template": "Prefabs/broken"}]})"); },
     "Prefabs/broken.json: not valid JSON"},
    {"template_chain", [] { return std::string(R"({"objects": [{"template": "Prefabs/t0"}]})"); },
     "templates nested deeper than 16 levels"},
};

// Gives each case a fresh folder with its own Scenes and Prefabs, which the resource system
// searches as an overlay.
class HostileSceneFile : public testing_support::EngineTest,
                         public ::testing::WithParamInterface<Hostile> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = testing_support::freshTestFolder("hostile");
    fs::create_directories(root_ / "Scenes");
    fs::create_directories(root_ / "Prefabs");
    // Breaks off inside the list of children, so it is not valid JSON.
    std::ofstream(root_ / "Prefabs" / "broken.json") << R"({"name": "Broken", "children": [)";
    // A chain of distinct templates, each holding the next one.
    for (int i = 0; i < 40; ++i)
      std::ofstream(root_ / "Prefabs" / ("t" + std::to_string(i) + ".json"))
          << R"({"name": "T", "children": [{"template": "Prefabs/t)" << i + 1 << R"("}]})";
    // Ends the chain properly. The templates neither form a ring nor lead to an absent file, so
    // the depth of 16 is the one thing left to refuse.
    std::ofstream(root_ / "Prefabs" / "t40.json") << R"({"name": "End"})";
    Resources::addOverlayRoot(root_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The cache would otherwise carry templates of this folder into the next test, which writes
    // files of the same names.
    SceneFiles::clearCache();
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_P(HostileSceneFile, IsRefusedWithALineNamingTheFile) {
  const Hostile& h = GetParam();
  fs::path file = root_ / "Scenes" / (std::string(h.scene) + ".json");
  // The file is written here and not in SetUp, so that a case pays for its own text alone.
  std::ofstream(file, std::ios::binary) << h.text();
  testing_support::LogCapture log;
  EXPECT_FALSE(SceneManager::loadSceneNow(h.scene));
  EXPECT_TRUE(log.contains(std::string(h.scene) + ".json")) << log.joined().substr(0, 2000);
  EXPECT_TRUE(log.contains(h.expected)) << log.joined().substr(0, 2000);
  // Counts all that was logged, so a reader that complains once for each of 20000 objects fails
  // even with the right message among the lines.
  EXPECT_LT(log.lines().size(), 50u) << "a bad file is said in a few lines, not one per object";
}

// The scene name becomes the last part of the test's name, so it has to be made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileSceneFile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(JsonLimits, TheBoundIsOnNestingNotOnSize) {
  std::string error;
  EXPECT_TRUE(parseJson(repeat("[", 128) + repeat("]", 128), error)) << error;
  // One level more than the accepted 128, which pins the bound from both sides.
  EXPECT_FALSE(parseJson(repeat("[", 129) + repeat("]", 129), error));
  EXPECT_EQ(error, "nested deeper than 128 levels");
  // 100000 small lists side by side, but never more than two levels deep.
  EXPECT_TRUE(parseJson("[" + repeat("[1],", 100000) + "[]]", error)) << "wide is fine";
  // Brackets inside a string are text, an escaped quote does not end it, and what follows the
  // string counts again.
  std::string text = "\"" + repeat("[", 200) + "\\\"" + repeat("{", 200) + "\"";
  // The string holds 400 opening brackets; were they counted, this single list would be refused.
  EXPECT_TRUE(parseJson("[" + text + "]", error)) << error;
  // The string stands at level 128 and the bracket after it opens level 129, so counting must have
  // gone on where it left off.
  EXPECT_FALSE(parseJson(repeat("[", 128) + text + ",[" + repeat("]", 129), error));
  EXPECT_EQ(error, "nested deeper than 128 levels");
  EXPECT_FALSE(parseJson("{\"a\": ", error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

// A description built in code is not bounded by the parser; the reader bounds it itself.
TEST_F(HostileSceneFile, ObjectsBuiltInCodeNestedPastTheBoundAreRefused) {
  // Builds a chain of objects in which the top one counts as level 1, so nest(64) is exactly at
  // the bound.
  auto nest = [](int depth) {
    nlohmann::json top = {{"name", "n"}};
    // Walks down to the innermost object. It stays valid because the loop adds children below it
    // and never changes a list further up.
    nlohmann::json* at = &top;
    for (int i = 1; i < depth; ++i) {
      (*at)["children"] = nlohmann::json::array({{{"name", "n"}}});
      at = &(*at)["children"][0];
    }
    return top;
  };
  // The name is a mere label for the messages here; no such file is written.
  EXPECT_NE(SceneFiles::buildObject(nest(64), "deep.json"), nullptr);
  testing_support::LogCapture log;
  // Refused as a whole with a null result, instead of a tree cut off at the bound.
  EXPECT_EQ(SceneFiles::buildObject(nest(5000), "deep.json"), nullptr);
  EXPECT_TRUE(log.contains("deep.json")) << log.joined();
  EXPECT_TRUE(log.contains("objects nested deeper than 64 levels")) << log.joined();
}

}  // namespace
