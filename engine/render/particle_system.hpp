#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/min_max.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// What a particle ran into while moving from one point to another (world space).
struct ParticleHit {
  GameObject* object = nullptr;  // the object whose collider was hit
  Vec2 point = {};
  Vec2 normal = {};
};
// Answers the first collider crossed by the segment from -> to, if any. The physics module
// installs one (ParticleSystem::setCollisionQuery); without it particles pass through.
using ParticleCollisionQuery = std::function<std::optional<ParticleHit>(Vec2 from, Vec2 to)>;
// Told, before a system's paths of one step are queried, the box they all lie in, so the
// query can gather what is there once (optional).
using ParticleCollisionArea = std::function<void(Vec2 min, Vec2 max)>;

struct ParticleBurst {
  float time = 0;
  int count = 0;
};

enum class ParticleSimulationSpace { Local = 0, World = 1 };
// Cone and Box emit along the object's up axis; Circle outwards; Edge along up from a line of
// length 2 x radius on the object's x axis.
enum class ParticleShape { Cone = 0, Circle = 1, Box = 2, Edge = 3 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// A simple 2D particle system: emission by rate and bursts, lifetime, speed, gravity, colour
// and size over life, and collisions reported to the hit object's behaviours
// (onParticleCollision). It advances in game time, or in real time with useUnscaledTime, and
// can be advanced by hand with simulate() while game time is stopped.
class ParticleSystem : public Renderer {
 public:
  // Main settings.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 0.2f;
  MinMax startRotation = 0.0f;  // degrees
  Color startColor = {};
  float gravityModifier = 0.0f;  // times 9.81 units/s² downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  std::uint32_t randomSeed = 0;  // 0: a fixed default, so runs repeat
  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts = {};
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;  // cone half-angle, degrees
  float radius = 1.0f;
  Vec2 boxSize = {1, 1};
  // Over lifetime.
  Color colorOverLifetimeStart = {};
  Color colorOverLifetimeEnd = {};
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;
  // Collision.
  bool collision = false;
  float bounce = 0.5f;
  float lifetimeLoss = 0.0f;  // fraction of its lifetime a particle loses on a hit (1 kills)
  bool sendCollisionMessages = true;
  // Drawing: the sprite of every particle (a soft dot when empty).
  SpritePtr sprite = {};

  void play(bool withChildren = true);
  void stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Advances by t seconds at once (pausing the system, as a manual step does); restart
  // begins from time 0 with no particles first.
  void simulate(float t, bool withChildren = true, bool restart = true);
  void emit(int count);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  struct Particle {
    Vec2 position = {};  // world
    Vec2 velocity = {};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color color = {};
  };
  const std::vector<Particle>& particles() const { return particles_; }

  static void setCollisionQuery(ParticleCollisionQuery query, ParticleCollisionArea area = nullptr);
  // The ones installed, so a tool can wrap them and put them back.
  static const ParticleCollisionQuery& collisionQueryInUse();
  static const ParticleCollisionArea& collisionAreaInUse();

  void awake() override;
  void onEnable() override;
  void draw(WorldDraw& draw) override;

  // Frame loop: advances every playing system by its own delta.
  static void advanceAll();
  static void resetShared();

 private:
  void advance(float dt);
  void step(float dt, std::vector<Ref<GameObject>>& hits);
  // The parts of a step, in order.
  void followOrigin();
  void emitDue(float dt);
  void announcePaths(float dt);
  void moveParticles(float dt, std::vector<Ref<GameObject>>& hits);
  void spawn();
  float random01();
  std::vector<ParticleSystem*> family(bool withChildren);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  std::uint32_t rng_ = 0;
  Vec2 lastOrigin_ = {};
  bool haveOrigin_ = false;
  bool started_ = false;
};

}  // namespace engine
