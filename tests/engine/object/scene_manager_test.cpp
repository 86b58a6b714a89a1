/*
 * Checks loading scenes through SceneManager, both at once and deferred to the next frame. The
 * fixture installs a builder that accepts two names and refuses the rest, so a test chooses
 * success or failure by the name it asks for. The tests then look at the active scene's name, at
 * which objects can still be found, and at the callback and event that report a load.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

class SceneManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Scenes made in code: "one" and "two" hold one object named after them; others fail.
    SceneManager::setBuilder([](const std::string& name, Scene& into) {
      if (name != "one" && name != "two") return false;
      // Ownership passes to the scene; building "one" yields an object called "one-object".
      into.adopt(std::make_unique<GameObject>(name + "-object"));
      return true;
    });
  }
};

struct Counter : Behaviour {
  // Static, so that the count outlives the component whose end it records; a test resets it before
  // counting.
  static inline int destroyed = 0;
  void onDestroy() override { ++destroyed; }
};

TEST_F(SceneManagerTest, LoadReplacesSceneButKeepsKeptObjects) {
  ASSERT_TRUE(SceneManager::loadSceneNow("one"));
  GameObject& keeper = createObject("keeper");
  SceneManager::dontDestroyOnLoad(keeper);
  Counter::destroyed = 0;
  GameObject::find("one-object")->addComponent<Counter>();
  Ref<GameObject> kept(&keeper);

  ASSERT_TRUE(SceneManager::loadSceneNow("two"));
  EXPECT_EQ(Counter::destroyed, 1) << "the old scene's objects get their destroy hook";
  EXPECT_EQ(GameObject::find("one-object"), nullptr);
  EXPECT_NE(GameObject::find("two-object"), nullptr);
  EXPECT_TRUE(kept);
  EXPECT_EQ(SceneManager::activeScene().name(), "two");
}

TEST_F(SceneManagerTest, FailedLoadKeepsCurrentScene) {
  testing_support::LogCapture log;
  ASSERT_TRUE(SceneManager::loadSceneNow("one"));
  // A load that cleared the current scene before knowing whether the build succeeds would fail the
  // checks below.
  EXPECT_FALSE(SceneManager::loadSceneNow("missing"));
  EXPECT_EQ(SceneManager::activeScene().name(), "one");
  EXPECT_NE(GameObject::find("one-object"), nullptr);
  EXPECT_TRUE(log.contains("missing"));
}

TEST_F(SceneManagerTest, AsyncLoadHappensNextFrameAndNotifies) {
  int calls = 0;
  bool result = false;
  int loadedEvents = 0;
  struct Listener {
    int* count;
    void onLoaded(Scene&) { ++*count; }
  } listener{&loadedEvents};
  SceneManager::sceneLoaded().add(&listener, &Listener::onLoaded);
  // The callback writes to locals by reference, so they must live until the frame that carries out
  // the load.
  SceneManager::loadSceneAsync("two", [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(GameObject::find("two-object"), nullptr);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(result);
  EXPECT_EQ(loadedEvents, 1);
  // result is still true from the first load, so reading false afterwards proves that the callback
  // also runs for a failed load.
  SceneManager::loadSceneAsync("nope", [&](bool ok) { result = ok; });
  frames(1);
  EXPECT_FALSE(result);
  EXPECT_EQ(SceneManager::activeScene().name(), "two");
}

}  // namespace
