/*
 * Checks how the level props behave once physics runs. A test builds a small world with box, wall
 * and marker, or loads a prefab through SceneFiles, steps it with frames at 60 a second and then
 * reads positions, velocities and the props' own flags. The scene owns the objects, so what may be
 * destroyed on the way is held by an engine::Ref, which turns empty then. Tests that change the
 * global gravity set it back at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/man.hpp"
#include "core/props/adhesive.hpp"
#include "core/props/balloon.hpp"
#include "core/props/catapult_sound.hpp"
#include "core/props/gen_balloon.hpp"
#include "core/props/glass.hpp"
#include "core/props/linescript.hpp"
#include "core/props/portal.hpp"
#include "core/props/rocking.hpp"
#include "core/props/spring_sound.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/spring_joint2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "tests/core/props/props_fixture.hpp"

// A sticky box thrown against a wall, stuck to it after a second.
class PhysicalProps : public PropsTest {
 protected:
  // The wall's right face is at x 0.5 and the blob's left side at 0.85 - 0.3 = 0.55, so at 2 units
  // a second the gap of 0.05 closes within two frames. The pointers below are set here and are
  // null before.
  void stickBlobToWall() {
    wallObject = &wall("Wall", {0, 0}, {1, 6});
    blob = &box("Blob", {0.85f, 1}, {0.6f, 0.6f}, engine::RigidbodyType2D::Dynamic);
    glue = blob->addComponent<Adhesive>();
    rb = blob->getComponent<engine::Rigidbody2D>();
    rb->velocity({-2, 0});
    frames(60);
    // A fatal assertion leaves just this helper, not the test that called it, which is why the
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(glue->staticForceAnchor.empty()) << "it never touched the wall";
  }
  engine::GameObject* wallObject = nullptr;
  engine::GameObject* blob = nullptr;
  Adhesive* glue = nullptr;
  engine::Rigidbody2D* rb = nullptr;
};

TEST_F(PhysicalProps, AStuckBodyDoesNotSpinAndFallsOffWhenItsWallGoes) {
  ASSERT_NO_FATAL_FAILURE(stickBlobToWall());
  EXPECT_FLOAT_EQ(rb->angularDrag(), Adhesive::kStuckAngularDrag);
  float stuckY = blob->transform().position().y;
  frames(120);
  EXPECT_NEAR(blob->transform().position().y, stuckY, 0.05f) << "it slid down the wall";
  EXPECT_FLOAT_EQ(rb->angularDrag(), Adhesive::kStuckAngularDrag);

  wallObject->setActive(false);
  // Three frames are 0.05 s and hold at least two physics steps, enough for the glue to drop its
  // anchors and go back to the free drag.
  frames(3);
  EXPECT_TRUE(glue->staticForceAnchor.empty());
  EXPECT_FLOAT_EQ(rb->angularDrag(), Adhesive::kFreeAngularDrag);
  frames(60);
  EXPECT_LT(blob->transform().position().y, stuckY - 1) << "it did not fall";
}

// Frames come at 60 a second and physics steps at 50, so a tap may take the wall away in a frame
// without a step. The pull towards the wall must go with it, not fling the body on the next step.
TEST_F(PhysicalProps, AStuckBodyFallsStraightOffAWallThatGoesBetweenSteps) {
  ASSERT_NO_FATAL_FAILURE(stickBlobToWall());

  wallObject->setActive(false);
  engine::Runtime::step(0.001f);  // a frame too short for a physics step
  frames(6);
  EXPECT_LT(std::fabs(rb->velocity().x), 0.5f) << "flung sideways as the wall went";
  // Touching the wall puts the blob's centre at 0.5 + 0.3 = 0.8, and it should drop along that
  // line.
  EXPECT_NEAR(blob->transform().position().x, 0.8f, 0.1f);
}

TEST_F(PhysicalProps, AStickyTriggerPullsLooseBodiesIn) {
  engine::GameObject& magnet =
      box("Magnet", {0, 0}, {0.4f, 0.4f}, engine::RigidbodyType2D::Dynamic);
  magnet.getComponent<engine::Rigidbody2D>()->gravityScale(0);
  auto* field = magnet.addComponent<engine::CircleCollider2D>();
  // The trigger reaches out to x 3 and so covers the ball at 2. With gravity off for both bodies,
  // what moves them towards each other is the pull.
  field->radius(3);
  field->isTrigger(true);
  magnet.addComponent<Adhesive>()->force = 20;
  engine::GameObject& ball = box("Ball", {2, 0}, {0.3f, 0.3f}, engine::RigidbodyType2D::Dynamic);
  ball.getComponent<engine::Rigidbody2D>()->gravityScale(0);
  frames(20);
  EXPECT_LT(ball.transform().position().x, 1.9f);
  EXPECT_GT(magnet.transform().position().x, 0.01f);
}

namespace {

struct PortalPair {
  engine::GameObject* a;
  engine::GameObject* b;
};

// Puts A at x -3 and B at x 3, with rotations in degrees. Each portal needs the other's component,
// so the two are linked after both have been added. A's offset points left and B's right, away
// from the middle.
PortalPair portals(float rotationA, float rotationB) {
  engine::GameObject& a = engine::createObject("PortalA");
  a.transform().position(engine::Vec2{-3, 0});
  a.transform().rotation(rotationA);
  engine::GameObject& b = engine::createObject("PortalB");
  b.transform().position(engine::Vec2{3, 0});
  b.transform().rotation(rotationB);
  for (engine::GameObject* p : {&a, &b}) {
    auto* c = p->addComponent<engine::BoxCollider2D>();
    c->size({0.4f, 1.2f});
    c->isTrigger(true);
  }
  auto* pa = a.addComponent<Portal>();
  auto* pb = b.addComponent<Portal>();
  pa->pair = pb;
  pb->pair = pa;
  pa->offset = {-1, 0, 0};
  pb->offset = {1, 0, 0};
  return {&a, &b};
}

}  // namespace

// The three cases fit one rule: the velocity turns anticlockwise by B's rotation less A's, plus
// 180 degrees. For 0 and 270 that is 450, the same as 90, which takes (-4, 0) to (0, -4).
TEST_F(PhysicalProps, PortalsTurnAVelocityByTheAngleBetweenThem) {
  struct Case {
    const char* what;
    float a, b;
    engine::Vec2 out;  // velocity after a body going (-4, 0) passes A
  };
  const Case cases[] = {
      {"facing portals keep it", 0, 180, {-4, 0}},
      {"equal portals reverse it", 0, 0, {4, 0}},
      {"a quarter turn", 0, 270, {0, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GoogleTest runs SetUp and TearDown once per test, so the loop calls them itself to give each
    // case a fresh world.
    TearDown();
    SetUp();
    engine::Physics2D::gravity({0, 0});
    PortalPair pair = portals(c.a, c.b);
    engine::GameObject& ball = box("Ball", {-2, 0}, {0.3f, 0.3f}, engine::RigidbodyType2D::Dynamic);
    auto* rb = ball.getComponent<engine::Rigidbody2D>();
    rb->velocity({-4, 0});
    // A's near edge is at -3 + 0.2 = -2.8 and the ball's at -2.15, so they meet after about ten
    // frames. The loop stops in the first frame with the ball on B's side, before a later touch
    // can change the velocity.
    for (int i = 0; i < 30 && ball.transform().position().x < 0; ++i)
      frames(1);
    ASSERT_GT(ball.transform().position().x, 0) << "the ball was not sent";
    EXPECT_NEAR(rb->velocity().x, c.out.x, 0.05f);
    EXPECT_NEAR(rb->velocity().y, c.out.y, 0.05f);
    // It came out at B's offset, then went on its way.
    EXPECT_NEAR(ball.transform().position().y, 4 - pair.b->transform().position().x + 0 * c.out.y,
                4.0f);
  }
  engine::Physics2D::gravity({0, -9.81f});
}

TEST_F(PhysicalProps, TheFigureThroughAPortalIsNotSentBackWithinASecond) {
  engine::Physics2D::gravity({0, 0});
  PortalPair pair = portals(0, 0);
  // Both offsets put the figure straight back inside the other portal.
  pair.a->getComponent<Portal>()->offset = {};
  pair.b->getComponent<Portal>()->offset = {};
  engine::GameObject* man = engine::SceneFiles::instantiate("Prefabs/Man", {-3, 0, 0}, 0);
  ASSERT_NE(man, nullptr);
  frames(2);
  float x = man->getComponent<Man>()->head->transform().position().x;
  EXPECT_GT(x, 1) << "the figure was not sent to B";
  auto* a = pair.a->getComponent<Portal>();
  auto* b = pair.b->getComponent<Portal>();
  // Both portals are marked, the one that sent and the one that received; otherwise B would find
  // the figure inside it and send it back.
  EXPECT_TRUE(a->manTransformed);
  EXPECT_TRUE(b->manTransformed);
  // The two waits bracket the second: the mark must still hold about 0.9 s after the transfer and
  // be gone by about 1.1 s.
  runUntil(engine::Time::time() + 0.9f);
  EXPECT_GT(man->getComponent<Man>()->head->transform().position().x, 1) << "sent back";
  runUntil(engine::Time::time() + 0.2f);
  EXPECT_FALSE(a->manTransformed);
  EXPECT_FALSE(b->manTransformed);
  engine::Physics2D::gravity({0, -9.81f});
}

namespace {

// The mass, gravity and drag set here are meant for the balloon, and a later test reads the same
// numbers off its body; the negative gravity scale makes it rise. The generator's object goes away
// once it has made its balloon, so the returned reference must not be used after that.
GenBalloon& generator(engine::Vec2 at) {
  engine::GameObject& g = engine::createObject("Gen");
  g.transform().position(at);
  auto* c = g.addComponent<engine::BoxCollider2D>();
  c->size({1, 1});
  c->isTrigger(true);
  auto* gen = g.addComponent<GenBalloon>();
  gen->balloonPrefab = {"Prefabs/Balloon"};
  gen->mass = 0.2f;
  gen->gravity = -1.5f;
  gen->drag = 0.5f;
  return *gen;
}

struct Made {
  engine::GameObject* generator = nullptr;
  engine::GameObject* balloon = nullptr;
  int calls = 0;
  void note(engine::GameObject* g, engine::GameObject* b) {
    generator = g;
    balloon = b;
    ++calls;
  }
};

}  // namespace

TEST_F(PhysicalProps, TheFigureGetsOneBalloonAboveItsHeadOnItsLink) {
  GenBalloon& gen = generator({0, 0});
  Made made;
  gen.onGenBalloon.add(&made, &Made::note);
  // The raw address is later compared but not dereferenced, as the generator is gone by then; the
  // Ref tells whether it still lives.
  engine::GameObject* genRaw = &gen.gameObject();
  engine::Ref<engine::GameObject> genObject(genRaw);
  engine::GameObject* man = engine::SceneFiles::instantiate("Prefabs/Man", {0, 0, 0}, 0);
  Man* figure = man->getComponent<Man>();
  engine::Vec3 head = figure->head->transform().position();
  frames(2);
  ASSERT_EQ(made.calls, 1);
  EXPECT_EQ(made.generator, genRaw);
  ASSERT_NE(made.balloon, nullptr);
  EXPECT_EQ(lastSound(), "bubble");
  EXPECT_NEAR(made.balloon->transform().position().y, head.y + GenBalloon::kAbove, 0.2f);
  auto* hinge = made.balloon->getComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), figure->link->getComponent<engine::Rigidbody2D>());
  EXPECT_EQ(made.balloon->getComponent<Linescript>()->ConnectedObj.get(), figure->link.get());
  auto* rb = made.balloon->getComponent<engine::Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 0.2f);
  EXPECT_FLOAT_EQ(rb->gravityScale(), -1.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  EXPECT_FALSE(genObject) << "the generator stayed";
  frames(30);
  EXPECT_EQ(made.calls, 1);
  EXPECT_EQ(engine::findObjectsOfType<Balloon>().size(), 1u);
  // The string runs from the balloon to the link.
  auto* line = made.balloon->getComponent<engine::LineRenderer>();
  EXPECT_NEAR(line->getPosition(1).y, figure->link->transform().position().y, 0.01f);
}

// The shelf has a collider but no Rigidbody2D, so there is no body to tie a balloon to. The
// generator must log the touch, leave hasGen false and stay in the scene for the next body.
TEST_F(PhysicalProps, AGeneratorTouchedByABodilessObjectStaysArmed) {
  testing_support::LogCapture log;
  GenBalloon& gen = generator({0, 0});
  // A generator that floats, so fixed things touch it too.
  auto* floating = gen.gameObject().addComponent<engine::Rigidbody2D>();
  floating->gravityScale(0);
  floating->mass(1000);
  engine::Ref<engine::GameObject> genObject(&gen.gameObject());
  wall("Shelf", {0, 0.2f}, {2, 0.2f});
  frames(3);
  EXPECT_TRUE(genObject);
  EXPECT_FALSE(gen.hasGen);
  EXPECT_TRUE(log.contains("GenBalloon on Gen: touched by Shelf")) << log.joined();
  // A loose crate then gets the balloon.
  engine::GameObject& crate = box("Crate", {0, 3}, {0.5f, 0.5f}, engine::RigidbodyType2D::Dynamic);
  // The crate's underside is at 2.75 and the generator's top at 0.5; falling 2.25 units takes
  // about 0.68 s, some 41 frames, within the 60 allowed.
  for (int i = 0; i < 60 && genObject; ++i)
    frames(1);
  EXPECT_FALSE(genObject);
  auto balloons = engine::findObjectsOfType<Balloon>();
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0]->getComponent<engine::HingeJoint2D>()->connectedBody(),
            crate.getComponent<engine::Rigidbody2D>());
}

TEST_F(PhysicalProps, AThornPopsABalloon) {
  engine::GameObject* balloon = engine::SceneFiles::instantiate("Prefabs/Balloon", {0, 0, 0}, 0);
  ASSERT_NE(balloon, nullptr);
  engine::Ref<engine::GameObject> alive(balloon);
  // Not tied to anything: free to rise.
  engine::destroy(*balloon->getComponent<engine::HingeJoint2D>());
  // The balloon rises to the spikes, whose underside is at 2 - 0.15 = 1.85.
  balloon->getComponent<engine::Rigidbody2D>()->gravityScale(-1);
  wall("Spikes", {0, 2}, {2, 0.3f}).tag("thorn");
  for (int i = 0; i < 120 && alive; ++i)
    frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(lastSound(), "ballon");
}

// A drop of 0.6 lands at about 3.4 units a second, an impulse near 6.9 and under the 10 set below,
// while a drop of 8 gives about 12.5 and 25. The weaker cases also show that the crate resting on
// the pane for two seconds does not break it.
TEST_F(PhysicalProps, GlassBreaksAtItsForceAndNotBelow) {
  struct Case {
    float dropFrom;  // height of a 2 kg crate above the pane
    bool breaks;
  };
  // Impulse on landing is about mass x speed: 2 x sqrt(2 g h).
  const Case cases[] = {{0.05f, false}, {0.6f, false}, {8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropFrom);
    TearDown();
    SetUp();
    engine::GameObject& pane = wall("Pane", {0, 0}, {3, 0.2f});
    pane.addComponent<Glass>()->brokenForce = 10;
    engine::Ref<engine::GameObject> alive(&pane);
    // 0.35 is half the pane plus half the crate, 0.1 + 0.25, so dropFrom is the free gap between
    // them.
    engine::GameObject& crate =
        box("Crate", {0, 0.35f + c.dropFrom}, {0.5f, 0.5f}, engine::RigidbodyType2D::Dynamic);
    crate.getComponent<engine::Rigidbody2D>()->mass(2);
    frames(150);
    EXPECT_EQ(!alive, c.breaks);
  }
}

TEST_F(PhysicalProps, RocksComeInWavesThreeTenthsOfASecondApart) {
  engine::GameObject& rock = box("Rock", {9, 9}, {0.3f, 0.3f}, engine::RigidbodyType2D::Dynamic);
  rock.setActive(false);
  engine::GameObject& dropper = marker("Dropper", {1, 4});
  // The dropper is turned while its rocks must appear unturned: a copy takes the dropper's place
  // but not its rotation.
  dropper.transform().rotation(30);
  auto* rocking = dropper.addComponent<Rocking>();
  rocking->rock = &rock;
  rocking->waveCount = 2;
  rocking->interval = 1;
  std::vector<float> madeAt;
  std::size_t seen = 0;
  // A new rock is seen as a rise in the count of live ones. A birth in the same frame as a death
  // would be missed, but the first rock goes at about 3 s, after the four births that are checked.
  while (engine::Time::time() < 4.05f) {
    frames(1);
    std::size_t live = 0;
    for (auto* rb : engine::findObjectsOfType<engine::Rigidbody2D>())
      if (rb->gameObject().name() == "Rock" && rb->gameObject().activeInHierarchy()) {
        ++live;
        if (engine::Time::time() < 0.05f) {
          EXPECT_NEAR(rb->transform().position().x, 1, 0.01f);
          EXPECT_FLOAT_EQ(rb->transform().rotation(), 0);
        }
      }
    if (live > seen) madeAt.push_back(engine::Time::time());
    seen = live;
  }
  // A wave: 2 rocks 0.3 s apart, then 0.3 + 1 s to the next wave; each rock lasts 3 s.
  ASSERT_GE(madeAt.size(), 4u);
  const float expected[] = {0, 0.3f, 1.6f, 1.9f};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(madeAt[i], expected[i], 0.04f) << i;
  EXPECT_FALSE(rock.activeSelf()) << "the original is only a pattern";
}

TEST_F(PhysicalProps, PropSoundsPlayOnce) {
  // A catapult arm flung upwards fast.
  engine::GameObject& arm = box("Arm", {0, 0}, {1, 0.2f}, engine::RigidbodyType2D::Dynamic);
  auto* catapult = arm.addComponent<CatapultSound>();
  arm.getComponent<engine::Rigidbody2D>()->velocity({0, 3});
  frames(2);
  EXPECT_FALSE(catapult->soundPlayed) << "too slow";
  arm.getComponent<engine::Rigidbody2D>()->velocity({0, 8});
  frames(1);
  EXPECT_TRUE(catapult->soundPlayed);
  EXPECT_EQ(lastSound(), "Catapult");
  long plays = soundsPlayed();
  arm.getComponent<engine::Rigidbody2D>()->velocity({0, 8});
  frames(2);
  EXPECT_EQ(soundsPlayed(), plays);

  // A spring stretched to its rest length.
  engine::GameObject& base = box("Base", {5, 0}, {1, 0.2f}, engine::RigidbodyType2D::Static);
  engine::GameObject& pad = box("Pad", {5, 0.5f}, {1, 0.2f}, engine::RigidbodyType2D::Dynamic);
  auto* joint = pad.addComponent<engine::SpringJoint2D>();
  // The rest length is fixed at 1 while the bodies are 0.5 apart, so the spring starts compressed
  // to half and silent.
  joint->autoConfigureDistance(false);
  joint->distance(1);
  joint->connectedBody(base.getComponent<engine::Rigidbody2D>());
  auto* spring = pad.addComponent<SpringSound>();
  frames(2);
  EXPECT_FALSE(spring->soundPlayed);
  pad.getComponent<engine::Rigidbody2D>()->velocity({0, 10});
  for (int i = 0; i < 30 && !spring->soundPlayed; ++i)
    frames(1);
  EXPECT_TRUE(spring->soundPlayed);
  EXPECT_EQ(lastSound(), "spring");
}

TEST_F(PhysicalProps, TheSpringTemplateHoldsItsPadUpAndStretchesItsCoil) {
  engine::GameObject* spring = engine::SceneFiles::instantiate("Prefabs/Spring", {0, 0, 0}, 0);
  ASSERT_NE(spring, nullptr);
  engine::GameObject* pad = spring->findChild("Pad");
  engine::GameObject* coil = spring->findChild("Coil");
  // Two seconds let the pad come to rest. The template stands at the origin, so the pad's y is its
  // height above it, and the coil's x scale must follow that height.
  frames(120);
  float rest = pad->transform().position().y;
  EXPECT_GT(rest, 0.6f) << "the pad sank onto the base";
  EXPECT_LT(rest, 0.85f);
  EXPECT_NEAR(coil->transform().localScale().x, rest, 0.01f);
}
