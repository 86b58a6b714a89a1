#include <gtest/gtest.h>

#include <vector>

#include "engine/object/scene_manager.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using DeterminismTest = PhysicsTest;

// A pile of boxes and balls falling on a swinging chain: enough contacts to tell runs apart.
std::vector<Rigidbody2D*> buildScene() {
  GameObject& floor = createObject("Floor");
  floor.transform().position(Vec2{0, -6});
  floor.addComponent<BoxCollider2D>()->size({30, 1});
  std::vector<Rigidbody2D*> bodies;
  Rigidbody2D* above = nullptr;
  for (int i = 0; i < 4; ++i) {
    GameObject& link = createObject("Link");
    link.transform().position(Vec2{0.5f + i, 0});
    link.addComponent<BoxCollider2D>()->size({1, 0.2f});
    auto* rb = link.addComponent<Rigidbody2D>();
    auto* hinge = link.addComponent<HingeJoint2D>();
    hinge->anchor({-0.5f, 0});
    hinge->connectedBody(above);
    above = rb;
    bodies.push_back(rb);
  }
  for (int i = 0; i < 12; ++i) {
    GameObject& o = createObject("Piece");
    o.transform().position(Vec2{-2.0f + 0.37f * i, 3.0f + 0.8f * i});
    o.transform().rotation(13.0f * i);
    if (i % 2)
      o.addComponent<BoxCollider2D>()->size({0.6f, 0.4f});
    else
      o.addComponent<CircleCollider2D>()->radius(0.3f);
    bodies.push_back(o.addComponent<Rigidbody2D>());
  }
  return bodies;
}

std::vector<float> poses(const std::vector<Rigidbody2D*>& bodies) {
  std::vector<float> out;
  for (auto* rb : bodies) {
    out.push_back(rb->transform().position().x);
    out.push_back(rb->transform().position().y);
    out.push_back(rb->transform().rotation());
  }
  return out;
}

TEST_F(DeterminismTest, SameSceneTwiceGivesIdenticalPoses) {
  auto bodies = buildScene();
  seconds(5);
  auto first = poses(bodies);
  Runtime::reset();
  bodies = buildScene();
  seconds(5);
  auto second = poses(bodies);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i], second[i]) << "value " << i;
}

// Everything of the scene goes, as when the next scene is loaded.
void clearScene() {
  std::vector<GameObject*> roots;
  for (auto& root : SceneManager::activeScene().roots())
    roots.push_back(root.get());
  for (GameObject* root : roots)
    destroy(*root);
  Runtime::step(1.0f / 60.0f);
}

// A level plays the same whatever was played before it: a scene of other bodies, come and gone,
// leaves nothing in the simulation that the next scene's bodies would meet in another order.
TEST_F(DeterminismTest, ASceneAfterAnotherPlaysAsOnAFreshStart) {
  auto bodies = buildScene();
  seconds(5);
  auto fresh = poses(bodies);
  clearScene();
  for (int i = 0; i < 40; ++i)
    box(Vec2{-6.0f + 0.3f * i, 2.0f + 0.5f * (i % 7)}, "Other", Vec2{0.4f, 0.4f});
  ground(Vec2{0, -4});
  seconds(2);
  clearScene();
  bodies = buildScene();
  seconds(5);
  auto after = poses(bodies);
  ASSERT_EQ(fresh.size(), after.size());
  for (std::size_t i = 0; i < fresh.size(); ++i)
    EXPECT_EQ(fresh[i], after[i]) << "value " << i;
}

}  // namespace
}  // namespace physics_test
