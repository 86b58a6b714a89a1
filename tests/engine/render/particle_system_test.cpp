/*
 * Checks how a particle system emits, ages, moves, collides and stops. The tests count particles
 * after a given number of frames, so their numbers rest on a step of 1/60 s and the rate of 60 per
 * second set by system(), which together give one new particle per frame. Particles are stored
 * oldest first, which lets the tests follow the front one.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/time/time.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

class ParticleSystemTest : public PresentationTest {
 protected:
  // The query is shared by all systems and may hold references to a test's local variables, so it
  // is dropped first, before the engine is torn down.
  void TearDown() override {
    ParticleSystem::setCollisionQuery({});
    PresentationTest::TearDown();
  }
  // The lifetime of 10 s outlasts the tests that keep it, so there the count changes only by
  // emission, clearing or collisions.
  ParticleSystem& system(const std::string& name = "fx") {
    GameObject& o = createObject(name);
    auto* ps = o.addComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startLifetime = 10.0f;
    ps->startSpeed = 1.0f;
    return *ps;
  }
};

// Records the particle systems that hit its object.
class HitRecorder : public Behaviour {
 public:
  std::vector<std::string> hits;
  void onParticleCollision(GameObject& system) override { hits.push_back(system.name()); }
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstAndStopsWhenNotLooping) {
  ParticleSystem& ps = system();
  ps.looping = false;
  ps.duration = 1.0f;
  ps.startLifetime = 0.5f;
  // Seven particles at time 0; with the one from the rate, the first frame gives 8.
  ps.bursts = {{0, 7}};
  frames(1);  // the burst and one frame of the rate
  EXPECT_EQ(ps.particleCount(), 8);
  EXPECT_TRUE(ps.isPlaying());
  // 1 + 59 frames make up the full duration of 1 s, after which emission ends.
  frames(59);
  EXPECT_FALSE(ps.isEmitting());
  // A particle born in the last emitting frame lives 0.5 s, about 30 frames, so 40 leave a margin.
  frames(40);  // the last particles die out
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, GameTimeStopsParticlesUnlessAdvancedByHand) {
  ParticleSystem& ps = system();
  frames(2);
  int before = ps.particleCount();
  Vec2 firstPos = ps.particles().front().position;
  Time::timeScale(0);
  frames(10);
  EXPECT_EQ(ps.particleCount(), before) << "game time stands still";
  EXPECT_EQ(ps.particles().front().position, firstPos);

  // What a real-time helper does each frame while a dialog stops game time.
  for (int i = 0; i < 10; ++i) {
    // Unscaled time still runs at time scale 0, so each call adds one particle. The frame that
    // follows adds none, which makes exactly 10 over the loop.
    ps.simulate(Time::unscaledDeltaTime(), false, false);
    ps.play(false);
    frames(1);
  }
  EXPECT_EQ(ps.particleCount(), before + 10);
  // 10 steps of 1/60 s at speed 1 move the particle about 0.17 units, clear of the 0.1 asked for.
  EXPECT_GT(ps.particles().front().position.y, firstPos.y + 0.1f);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, UnscaledSystemPlaysOnItsOwnWhileTimeIsStopped) {
  ParticleSystem& ps = system();
  ps.useUnscaledTime = true;
  Time::timeScale(0);
  frames(30);
  EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem& ps = system();
  // Without a start speed, gravity alone accounts for the distance fallen.
  ps.startSpeed = 0.0f;
  ps.gravityModifier = 1.0f;
  ps.simulationSpace = ParticleSimulationSpace::World;
  frames(60);
  ASSERT_GT(ps.particleCount(), 0);
  // The oldest has fallen for about a second: about 4.9 units.
  EXPECT_NEAR(ps.particles().front().position.y, -4.9f, 0.3f);
}

TEST_F(ParticleSystemTest, CollisionsAreReportedToTheHitObjectOncePerFrame) {
  GameObject& head = createObject("head");
  auto* recorder = head.addComponent<HitRecorder>();
  // A floor at y = 0.5 that belongs to the head.
  ParticleSystem::setCollisionQuery([&](Vec2 from, Vec2 to) -> std::optional<ParticleHit> {
    // Only a step that crosses the floor from below is a hit; one that starts at or above 0.5 is
    // not. The normal points down, back at the rising particles.
    if (from.y < 0.5f && to.y >= 0.5f) return ParticleHit{&head, {to.x, 0.5f}, {0, -1}};
    return std::nullopt;
  });
  ParticleSystem& rain = system("rain");
  rain.collision = true;
  rain.lifetimeLoss = 1.0f;
  rain.angle = 0;
  rain.radius = 0;
  // 6 units per second is 0.1 per frame, so a particle needs about 5 frames to climb from 0 to
  // 0.5.
  rain.startSpeed = 6.0f;
  frames(6);  // particles need 1/12 s to reach the floor
  ASSERT_FALSE(recorder->hits.empty());
  EXPECT_EQ(recorder->hits.front(), "rain");
  std::size_t perFrame = recorder->hits.size();
  frames(1);
  EXPECT_EQ(recorder->hits.size(), perFrame + 1) << "one message per frame, not per particle";
  for (auto& p : rain.particles())
    EXPECT_LT(p.position.y, 0.5f) << "hits kill with full loss";

  // The floor is still there and particles still reach it; only the messages to the object end, so
  // the count must stay as it was.
  rain.sendCollisionMessages = false;
  frames(3);
  EXPECT_EQ(recorder->hits.size(), perFrame + 1);
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnce) {
  ParticleSystem& ps = system();
  frames(5);
  ps.stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  frames(5);
  EXPECT_EQ(ps.particleCount(), 0);
  // Clearing does not use the system up: playing again emits from the first frame.
  ps.play();
  frames(1);
  EXPECT_EQ(ps.particleCount(), 1);
}

}  // namespace
}  // namespace presentation_test
