#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/hint_record_file.hpp"
#include "core/man.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/time/time.hpp"
#include "tests/core/hints/hint_fixture.hpp"

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

class HintRecording : public HintTest {
 protected:
  // Records tiny_3 in edit mode: the pin at 0.3 s, the block at 0.8 s, the rope at 1.2 s.
  HintBeanList recordTinyThree(testing_support::LogCapture& log) {
    HintHelpter::openEdit = true;
    loadInStep(2);
    for (auto [at, name] : {std::pair{0.3f, "Pin"}, {0.8f, "Block"}, {1.2f, "Rope"}}) {
      runUntil(at);
      tapObject(object(std::string("sprites/") + name));
    }
    wonAt = runToWin();
    EXPECT_TRUE(engine::findObjectOfType<Man>()->hasWon()) << log.joined();
    return hints().hintList.value_or(HintBeanList{});
  }
  // The level's own clock in the frame the figure was saved.
  float runToWin() {
    Man& man = *engine::findObjectOfType<Man>();
    for (int frame = 0; frame < 600 && !man.hasWon(); ++frame)
      frames(1);
    return hints().levelTime();
  }
  float wonAt = 0;
};

TEST_F(HintRecording, EveryTapOnAClickableIsLoggedAndTheWonLevelIsWrittenAsAResource) {
  testing_support::LogCapture log;
  HintBeanList steps = recordTinyThree(log);
  ASSERT_EQ(steps.hints.size(), 3u);
  EXPECT_EQ(steps.hints[0].index, 0);
  EXPECT_EQ(steps.hints[1].index, 1);
  EXPECT_EQ(steps.hints[2].index, 2);
  int lines = 0;
  for (auto& line : log.lines())
    if (line.rfind("error [hint] ### HintRecord: ", 0) == 0) ++lines;
  EXPECT_EQ(lines, 3) << log.joined();
  EXPECT_TRUE(log.contains("### HintRecord: 1:0.8")) << log.joined();

  auto file = HintRecordFile::pathFor("tiny", "tiny_3");
  EXPECT_EQ(file, scratch / "data" / "Hints" / "Release" / "tiny" / "tiny_3.json");
  auto written = HintBeanList::parse(readFile(file), file.string());
  ASSERT_TRUE(written);
  ASSERT_EQ(written->hints.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(written->hints[i].time, steps.hints[i].time);
    EXPECT_EQ(written->hints[i].index, steps.hints[i].index);
  }
}

TEST_F(HintRecording, TheWrittenResourcePlaysBackTheSameSolution) {
  testing_support::LogCapture log;
  HintBeanList steps = recordTinyThree(log);
  float recordedClock = engine::findObjectOfType<GameController>()->timeUsed();
  ASSERT_EQ(steps.hints.size(), 3u);

  // The data directory, laid out like the shipped resources, serves as a resource root.
  HintHelpter::openEdit = false;
  engine::Resources::addOverlayRoot(engine::Application::persistentDataPath());
  engine::Resources::clearCache();
  loadInStep(2, true);
  ASSERT_TRUE(hints().isInHint);
  for (std::size_t i = 0; i < steps.hints.size(); ++i) {
    engine::GameObject* shown = runToStep(engine::Time::time() + 10);
    ASSERT_NE(shown, nullptr) << "step " << i;
    // The same frame of the level as the recorded tap.
    EXPECT_EQ(hints().levelTime(), steps.hints[i].time) << "step " << i;
    tapObject(*shown);
  }
  // The figure lands in the same frame of the level; the fuse clock, which starts with the
  // first tap, may read one frame less, as the replayed tap comes in the frame the game stood.
  EXPECT_EQ(runToWin(), wonAt);
  ASSERT_TRUE(engine::findObjectOfType<Man>()->hasWon());
  EXPECT_NEAR(engine::findObjectOfType<GameController>()->timeUsed(), recordedClock,
              1.0f / 60 + 1e-4f);
}

TEST_F(HintRecording, ALostAttemptLeavesAnEarlierRecordingAsItWas) {
  auto file = HintRecordFile::write(HintBeanList{{{.time = 1, .index = 2}}}, "tiny", "tiny_3");
  ASSERT_TRUE(file);
  std::string before = readFile(*file);
  testing_support::LogCapture log;
  HintHelpter::openEdit = true;
  play(2);
  runUntil(0.2f);
  tapObject(object("sprites/Pin"));  // lights the fuse; the figure stays on its rope
  runUntil(40);
  ASSERT_TRUE(engine::findObjectOfType<Man>()->hasExploded());
  EXPECT_TRUE(log.contains("hint recording of tiny_3 not saved: the level was lost"));
  EXPECT_EQ(readFile(*file), before);
}

TEST_F(HintRecording, TapsOutsideTheIndexAreRecordedWithoutAnObject) {
  testing_support::LogCapture log;
  HintHelpter::openEdit = true;
  play(2);
  engine::GameObject& stray = engine::createObject("Stray");
  stray.tag("clickable");
  stray.transform().position(engine::Vec3(-1, 3, 0));
  stray.addComponent<engine::BoxCollider2D>()->size({0.5f, 0.5f});
  frames(1);
  tapObject(stray);
  ASSERT_TRUE(hints().hintList);
  ASSERT_EQ(hints().hintList->hints.size(), 1u);
  EXPECT_EQ(hints().hintList->hints[0].index, HintBean::UNDEFINEOBJ);
  EXPECT_EQ(hints().hintList->hints[0].indexBalloonGen, HintBean::UNDEFINEOBJ);
  EXPECT_TRUE(log.contains("查找对象出错!"));
  EXPECT_TRUE(log.contains("查找balloon出错!"));  // the level has a generator
}

TEST(HintRecordFile, RefusesNamesThatAreNotOneFileName) {
  for (auto [section, scene] :
       {std::pair{"..", "x"}, {"a/b", "x"}, {"tiny", ""}, {"tiny", "../x"}}) {
    testing_support::LogCapture log;
    EXPECT_FALSE(HintRecordFile::write(HintBeanList{}, section, scene)) << section << " " << scene;
    EXPECT_TRUE(log.contains("not a file name"));
  }
}
