/*
 * Builds scene objects from JSON text and checks the live physics objects that result, or the log
 * when the text holds bad values. Each test hands its text to load, which parses it, builds the
 * object tree and gives it to the active scene; the test then reads components and positions back
 * from the returned root. One level serves both the simulation and the cloning test, so changing
 * its sizes or positions shifts the expected numbers in both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using SceneFileTest = PhysicsTest;

GameObject* load(const char* text) {
  // Malformed JSON makes parse throw, while text that parses but holds bad values is expected to
  // build nothing, passed on here as nullptr. The scene takes ownership on adoption, so the
  // returned pointer must not be deleted.
  auto built = SceneFiles::buildObject(nlohmann::json::parse(text), "physics_scene.json");
  if (!built) return nullptr;
  return &SceneManager::activeScene().adopt(std::move(built));
}

constexpr const char* kLevel = R"({
  "name": "Level",
  "children": [
    {"name": "Ground", "id": "ground", "position": [0, 0],
     "components": [{"type": "BoxCollider2D", "size": [20, 1],
                     "sharedMaterial": {"friction": 0.9, "bounciness": 0}}]},
    {"name": "Crate", "position": [0, 3], "rotation": 0,
     "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "angularDrag": 0.5},
                    {"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Post", "id": "post", "position": [5, 4],
     "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
    {"name": "Lamp", "position": [5, 3],
     "components": [{"type": "Rigidbody2D"},
                    {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": false},
                    {"type": "HingeJoint2D", "connectedBody": "#post", "anchor": [0, 1],
                     "breakForce": 1000, "useLimits": true, "limits": {"min": -10, "max": 10},
                     "motor": {"motorSpeed": 0, "maxMotorTorque": 5}}]},
    {"name": "Lift", "position": [-5, 0],
     "components": [{"type": "Rigidbody2D", "bodyType": 1, "velocity": [0, 1]},
                    {"type": "BoxCollider2D"}]}
  ]
})";

TEST_F(SceneFileTest, BodiesCollidersAndJointsComeFromTheFile) {
  testing_support::LogCapture log;
  GameObject* level = load(kLevel);
  ASSERT_NE(level, nullptr) << log.joined();
  seconds(3);

  auto* crate = level->findChild("Crate")->getComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(crate->mass(), 2);
  // The ground is 1 high around y 0, so its top is at 0.5; half the crate's height on top of that
  // gives 1.
  EXPECT_NEAR(crate->transform().position().y, 1, 0.05f);

  GameObject* lamp = level->findChild("Lamp");
  auto* hinge = lamp->getComponent<HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), level->findChild("Post")->getComponent<Rigidbody2D>());
  EXPECT_TRUE(hinge->isSimulated());
  // The anchor [0, 1] from the lamp at (5, 3) is (5, 4), the post's own position, so the lamp
  // starts out hanging straight down.
  EXPECT_NEAR(lamp->transform().position().y, 3, 0.02f) << "hangs from the post";

  auto* lift = level->findChild("Lift")->getComponent<Rigidbody2D>();
  EXPECT_EQ(lift->bodyType(), RigidbodyType2D::Kinematic);
  // Rising at 1 unit a second for 3 seconds from y 0 gives 3; gravity does not act on a kinematic
  // body.
  EXPECT_NEAR(lift->transform().position().y, 3, 0.05f);

  auto* floor = level->findChild("Ground")->getComponent<BoxCollider2D>();
  ASSERT_TRUE(floor->sharedMaterial().has_value());
  EXPECT_FLOAT_EQ(floor->sharedMaterial()->friction, 0.9f);
}

TEST_F(SceneFileTest, BadValuesAreReportedWithTheirPlace) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})",
       "Floating"},
      {R"({"name": "B", "components": [{"type": "BoxCollider2D",
           "sharedMaterial": {"friction": 1, "stickiness": 2}}]})",
       "stickiness"},
      {R"({"name": "C", "components": [{"type": "HingeJoint2D", "limits": [0, 1]}]})", "limits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    testing_support::LogCapture log;
    EXPECT_EQ(load(c.json), nullptr);
    EXPECT_TRUE(log.contains(c.message)) << log.joined();
  }
}

TEST_F(SceneFileTest, ClonedBodyIsSimulatedOnItsOwn) {
  GameObject* level = load(kLevel);
  ASSERT_NE(level, nullptr);
  GameObject& copy = cloneObject(*level->findChild("Crate"));
  // Moved 3 sideways, still above the 20 wide ground, so the copy lands beside the original and
  // not on it.
  copy.transform().position(Vec2{3, 3});
  seconds(2);
  EXPECT_NEAR(copy.transform().position().y, 1, 0.05f);
  EXPECT_FLOAT_EQ(copy.getComponent<Rigidbody2D>()->mass(), 2);
}

}  // namespace
}  // namespace physics_test
