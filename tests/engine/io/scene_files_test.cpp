/*
 * Loads scenes and templates from the test data through SceneManager and SceneFiles and checks the
 * live objects that result. A small component with a number and a reference is registered under
 * field names the data can set, and the tests read both back from loaded, instantiated and cloned
 * hierarchies. A parameterized test loads broken scenes on top of a good one and checks both the
 * log and that the good one stays active.
 */
#include <gtest/gtest.h>

#include "engine/io/component_registry.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;

namespace {

// A behaviour with a number and a reference, enough to exercise fields and late binding.
class Spinner : public Behaviour {
 public:
  float speed = 0;
  Ref<GameObject> target;
  // Lets the tests check that loading or instantiating wakes a component exactly once.
  int awakeCount = 0;
  void awake() override { ++awakeCount; }
};

// The strings are the names data files use for the members. An unregistered name is an error, as
// the "sped" case below shows; awakeCount is left out, so it stays a plain counter.
SPLASH_COMPONENT(Spinner).field("speed", &Spinner::speed).field("target", &Spinner::target);

class SceneFilesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::addOverlayRoot(testing_support::testData("scenes"));
  }
};

TEST_F(SceneFilesTest, LoadsObjectsTemplatesOverridesAndReferences) {
  ASSERT_TRUE(SceneManager::loadSceneNow("smoke"));
  GameObject* ground = GameObject::find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_FLOAT_EQ(ground->transform().position().y, -4);
  EXPECT_FLOAT_EQ(ground->getComponent<Spinner>()->speed, 45);
  EXPECT_EQ(ground->getComponent<Spinner>()->awakeCount, 1);

  GameObject* right = GameObject::find("Pair/Right");
  ASSERT_NE(right, nullptr);
  EXPECT_FLOAT_EQ(right->transform().position().x, 2);  // 1 (instance) + 1 (template child)
  auto* spinner = right->getComponent<Spinner>();
  // The template instance first gets its own component, then the scene's override changes it. The
  // size check below shows that the override did not add a second Spinner.
  EXPECT_FLOAT_EQ(spinner->speed, 10) << "override sets a field of the template's component";
  EXPECT_EQ(spinner->target.get(), ground) << "override refers into the scene";
  EXPECT_EQ(right->getComponents<Spinner>().size(), 1u);

  GameObject* watcher = GameObject::find("Watcher");
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(watcher->tag(), "Player");
  EXPECT_FALSE(watcher->getComponent<Spinner>()->enabled());
  // The reference crosses from a scene object to a child inside a template instance, so it can
  // only be bound once both exist.
  EXPECT_EQ(watcher->getComponent<Spinner>()->target.get(), GameObject::find("Pair/Left"));
  ASSERT_NE(watcher->findChild("Eye"), nullptr);
  EXPECT_FALSE(watcher->findChild("Eye")->activeSelf());
}

struct BadFile {
  const char* scene;
  const char* expected;  // a fragment the log must hold, besides the file name
};

void PrintTo(const BadFile& f, std::ostream* os) {
  *os << f.scene;
}

class BadSceneFile : public SceneFilesTest, public ::testing::WithParamInterface<BadFile> {};

// A good scene is loaded first so that there is something to lose: a failed load must return false
// and leave "smoke" active.
TEST_P(BadSceneFile, IsReportedWithFileAndPathAndDoesNotLoad) {
  testing_support::LogCapture log;
  ASSERT_TRUE(SceneManager::loadSceneNow("smoke"));
  EXPECT_FALSE(SceneManager::loadSceneNow(GetParam().scene));
  EXPECT_EQ(SceneManager::activeScene().name(), "smoke") << "the current scene stays";
  EXPECT_TRUE(log.contains(std::string(GetParam().scene) + ".json")) << log.joined();
  EXPECT_TRUE(log.contains(GetParam().expected)) << log.joined();
}

// The last argument names each case after its scene, which works because those names hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneFile,
    ::testing::Values(BadFile{"truncated", "not valid JSON"},
                      BadFile{"unknown_type", "Root/Kid: unknown component type \"NoSuchThing\""},
                      BadFile{"unknown_field", "Root: Spinner has no field \"sped\""},
                      BadFile{"wrong_value", "Spinner.speed: expected a number"},
                      BadFile{"dangling", "reference \"#nobody\""},
                      BadFile{"not_a_scene", "\"objects\" array"},
                      BadFile{"self_template", "includes itself"}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SceneFilesTest, MissingSceneIsReported) {
  testing_support::LogCapture log;
  EXPECT_FALSE(SceneManager::loadSceneNow("does_not_exist"));
  EXPECT_TRUE(log.contains("Scenes/does_not_exist")) << log.joined();
}

TEST_F(SceneFilesTest, InstantiateMakesIndependentLiveCopies) {
  GameObject* a = SceneFiles::instantiate("Prefabs/pair", Vec3{5, 0, 0}, 0);
  GameObject* b = SceneFiles::instantiate("Prefabs/pair");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // 5 from the instance position plus 1 from the child's own offset in the template.
  EXPECT_FLOAT_EQ(a->findChild("Right")->transform().position().x, 6);
  auto* spinA = a->findChild("Right")->getComponent<Spinner>();
  EXPECT_EQ(spinA->target.get(), a->findChild("Left")) << "references stay inside each copy";
  EXPECT_EQ(spinA->awakeCount, 1);
  // An unknown template gives null rather than an empty object.
  EXPECT_EQ(SceneFiles::instantiate("Prefabs/none"), nullptr);
}

TEST_F(SceneFilesTest, CloneCopiesFieldsAndRemapsInnerReferences) {
  GameObject* original = SceneFiles::instantiate("Prefabs/pair", Vec3{1, 1, 0}, 0);
  // Changed after instantiation, so the copy can only show 7 if cloning reads the live object and
  // not the template again.
  original->findChild("Right")->getComponent<Spinner>()->speed = 7;
  GameObject& copy = cloneObject(*original);
  auto* s = copy.findChild("Right")->getComponent<Spinner>();
  EXPECT_FLOAT_EQ(s->speed, 7);
  // The copied reference must point to the copy's own Left; a plain pointer copy would still lead
  // to the original's.
  EXPECT_EQ(s->target.get(), copy.findChild("Left"));
  EXPECT_FLOAT_EQ(copy.transform().position().x, 1);
}

}  // namespace
