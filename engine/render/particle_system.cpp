/*
 * Emits, moves, bounces and draws particles. advanceAll() gives each running system its frame
 * time, which advance() cuts into short steps; a step follows the transform, emits what is due,
 * announces the coming paths, moves the particles and drops the expired ones. Objects hit are
 * collected over the steps and told only after the last, so their handlers do not run while
 * particles are being moved. Positions and velocities are held in world space in both simulation
 * spaces. The collision query and its area function are shared by all systems.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/live_objects.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/system/scratch.hpp"
#include "engine/time/time.hpp"

namespace engine {

template <>
struct FieldCodec<ParticleBurst> {
  static bool read(const nlohmann::json& j, ParticleBurst& out, LoadContext&, std::string& error) {
    // The count is required and must be an integer; a missing or non-numeric time becomes 0.
    if (!j.is_object() || !j.contains("count") || !j["count"].is_number_integer())
      return error = "a burst is {\"time\": seconds, \"count\": n}", false;
    out.count = j["count"].get<int>();
    out.time = j.contains("time") && j["time"].is_number() ? j["time"].get<float>() : 0.0f;
    return true;
  }
};

SPLASH_COMPONENT(ParticleSystem)
    .field("duration", &ParticleSystem::duration)
    .field("looping", &ParticleSystem::looping)
    .field("playOnAwake", &ParticleSystem::playOnAwake)
    .field("startLifetime", &ParticleSystem::startLifetime)
    .field("startSpeed", &ParticleSystem::startSpeed)
    .field("startSize", &ParticleSystem::startSize)
    .field("startRotation", &ParticleSystem::startRotation)
    .field("startColor", &ParticleSystem::startColor)
    .field("gravityModifier", &ParticleSystem::gravityModifier)
    .field("simulationSpace", &ParticleSystem::simulationSpace)
    .field("maxParticles", &ParticleSystem::maxParticles)
    .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
    .field("randomSeed", &ParticleSystem::randomSeed)
    .field("rateOverTime", &ParticleSystem::rateOverTime)
    .field("bursts", &ParticleSystem::bursts)
    .field("shape", &ParticleSystem::shape)
    .field("angle", &ParticleSystem::angle)
    .field("radius", &ParticleSystem::radius)
    .field("boxSize", &ParticleSystem::boxSize)
    .field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
    .field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
    .field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
    .field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
    .field("collision", &ParticleSystem::collision)
    .field("bounce", &ParticleSystem::bounce)
    .field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
    .field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
    .field("sprite", &ParticleSystem::sprite)
    .field("sortingOrder", &ParticleSystem::sortingOrder)
    .field("sortingLayerName", &ParticleSystem::sortingLayerName);

namespace {

constexpr float kGravity = 9.81f;
// Long manual steps are cut into short ones so emission, gravity and collisions stay smooth.
constexpr float kMaxStep = 1.0f / 30.0f;

ParticleCollisionQuery& collisionQuery() {
  static ParticleCollisionQuery query;
  return query;
}

ParticleCollisionArea& collisionArea() {
  static ParticleCollisionArea area;
  return area;
}

// A white dot, built on first use, for systems without a picture; being white, it takes on the
// particle's colour unchanged. It is opaque out to half its radius and then fades: at 0.75 of the
// radius a is 0.25 and the alpha 0.5.
const Sprite& defaultDot() {
  static const SpritePtr dot = [] {
    constexpr int n = 32;
    auto img = std::make_shared<Bitmap>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Takes pixel centres to the range -1..1: x = 0 gives about -0.97 and x = 31 about 0.97,
        // so the dot is symmetrical.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        img->setPixel(x, y, {1, 1, 1, std::min(1.0f, a * 2.0f)});
      }
    return Sprite::fromImage(img, "particle-dot", n);
  }();
  return *dot;
}

// A particle's velocity after one step of gravity; the paths' box and the moves share it.
Vec2 fallen(Vec2 velocity, float gravityModifier, float dt) {
  // With a modifier of 1, a particle at rest has y = -0.981 after 0.1 s; a negative modifier makes
  // particles rise.
  velocity.y -= kGravity * gravityModifier * dt;
  return velocity;
}

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Either function may be empty. Without a query particles pass through everything; without an area
// the query still works but is told no box beforehand.
void ParticleSystem::setCollisionQuery(ParticleCollisionQuery query, ParticleCollisionArea area) {
  collisionQuery() = std::move(query);
  collisionArea() = std::move(area);
}

const ParticleCollisionQuery& ParticleSystem::collisionQueryInUse() {
  return collisionQuery();
}

const ParticleCollisionArea& ParticleSystem::collisionAreaInUse() {
  return collisionArea();
}

void ParticleSystem::resetShared() {}

float ParticleSystem::random01() {
  // xorshift32: the same sequence on every platform, unlike the standard distributions.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits fit a float exactly, so the result stays below 1; the largest is 16777215 /
  // 16777216.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// The object's name is mixed into the seed, so systems sharing a randomSeed still differ by name,
// while the same name and seed repeat the same sequence.
void ParticleSystem::awake() {
  std::uint32_t seed = randomSeed ? randomSeed : 0x9E3779B9u;
  for (char c : gameObject().name())
    seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  // A state of 0 would yield 0 for ever, since shifts and xors cannot leave it.
  rng_ = seed ? seed : 1u;
}

void ParticleSystem::onEnable() {
  // Children are left out because each has its own playOnAwake. A system still playing when it is
  // enabled again carries on instead of restarting.
  if (playOnAwake && !playing_) play(false);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
  if (!withChildren) return {this};
  auto all = gameObject().getComponentsInChildren<ParticleSystem>(true);
  // The caller's own system is in the result even if the search did not return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

// Resumes a paused system where it stood, and starts a stopped one from time 0 with no emission
// carried over. Particles still alive are kept in both cases.
void ParticleSystem::play(bool withChildren) {
  for (ParticleSystem* ps : family(withChildren)) {
    if (ps->paused_) {
      ps->paused_ = false;
      if (ps->playing_) continue;
    }
    if (ps->playing_) continue;
    ps->playing_ = true;
    ps->emitting_ = true;
    ps->started_ = true;
    ps->time_ = 0;
    ps->emitCarry_ = 0;
  }
}

void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* ps : family(withChildren)) {
    ps->playing_ = false;
    ps->emitting_ = false;
    // A pause left set would freeze the remaining particles, as advanceAll() skips paused systems.
    ps->paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::pause(bool withChildren) {
  for (ParticleSystem* ps : family(withChildren))
    ps->paused_ = true;
}

void ParticleSystem::clear(bool withChildren) {
  for (ParticleSystem* ps : family(withChildren))
    ps->particles_.clear();
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* ps : family(withChildren)) {
    if (restart) {
      ps->particles_.clear();
      // play() passes over a system that is already playing, so without this the clock and the
      // carried emission would not be reset.
      ps->playing_ = false;
      ps->paused_ = false;
    }
    // A system never started is started here. One that has finished is not, unless a restart is
    // asked for; its remaining particles merely age.
    if (!ps->playing_ && (restart || !ps->started_)) ps->play(false);
    ps->paused_ = false;
    ps->advance(std::max(0.0f, t));
    // Left paused so that advanceAll() does not add frame time on top; play() takes it up from
    // this point.
    ps->paused_ = true;
  }
}

// Works on a stopped system too, whose particles then live out their time. A count of 0 or less
// emits nothing.
void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i)
    spawn();
}

void ParticleSystem::spawn() {
  // At the limit a new particle is dropped; old ones are not replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Transform& t = transform();
  Vec2 local{}, dir{0, 1};
  // The number and order of random01() calls decide what a seed produces, so adding or moving one
  // changes every effect that follows.
  float r = random01() * 2 - 1;
  switch (shape) {
    case ParticleShape::Cone:
      local = {r * radius, 0};
      dir = Vec2{0, 1}.rotated((random01() * 2 - 1) * angle);
      break;
    case ParticleShape::Circle: {
      float a = random01() * 360.0f;
      dir = Vec2{1, 0}.rotated(a);
      // The square root spreads the points evenly over the disc: a quarter of its area lies within
      // half the radius, and sqrt(0.25) = 0.5. Without it they would crowd at the centre.
      local = dir * (radius * std::sqrt(random01()));
      break;
    }
    case ParticleShape::Box:
      local = {r * boxSize.x * 0.5f, (random01() - 0.5f) * boxSize.y};
      break;
    case ParticleShape::Edge:
      local = {r * radius, 0};
      break;
  }
  Particle p;
  p.position = t.transformPoint(local);
  p.velocity = t.transformDirection(dir) * startSpeed.at(random01());
  // The lower bound keeps age / lifetime in draw() defined when the scene gives 0 or a negative
  // lifetime.
  p.lifetime = std::max(0.001f, startLifetime.at(random01()));
  // The absolute value keeps the size positive on a mirrored object. The scale is taken at birth,
  // so scaling later leaves this particle as it is.
  p.size = startSize.at(random01()) * std::abs(t.lossyScale().x);
  p.rotation = startRotation.at(random01());
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
  if (dt <= 0) return;
  static std::vector<Ref<GameObject>> kept;
  Scratch<Ref<GameObject>> hits(kept);
  // A dt of 0.05 runs as steps of about 0.033 and 0.017. The threshold keeps a rounding remainder
  // from causing one more step.
  while (dt > 1e-7f) {
    float h = std::min(dt, kMaxStep);
    step(h, hits.items);
    dt -= h;
  }
  if (!sendCollisionMessages) return;
  GameObject& self = gameObject();
  for (auto& ref : hits.items) {
    // A handler called earlier in this loop may have destroyed the object, so each one is checked
    // just before its turn.
    GameObject* hit = ref.get();
    // Most things the particles hit (the ground, the pieces) have nobody listening.
    if (!hit || hit->isDestroying() || !(Behaviour::hooksOn(*hit) & Behaviour::kParticleCollision))
      continue;
    for (Behaviour* b : hit->getComponents<Behaviour>())
      if ((b->hooks() & Behaviour::kParticleCollision) && b->isActiveAndEnabled())
        b->onParticleCollision(self);
  }
}

void ParticleSystem::step(float dt, std::vector<Ref<GameObject>>& hits) {
  // The order matters. Following comes first, so that only existing particles are shifted and new
  // ones start at the present position. The paths are announced after emission, to include the new
  // particles, and before the move, while the starting positions are still there.
  followOrigin();
  if (playing_ && emitting_) emitDue(dt);
  announcePaths(dt);
  moveParticles(dt, hits);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A system that has stopped emitting counts as playing until its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Particles simulated in local space travel with the system.
void ParticleSystem::followOrigin() {
  Vec2 origin = transform().position().xy();
  // The first call only records the origin; otherwise particles would jump by its whole distance
  // from zero. Only shifts are followed, not turning or scaling.
  if (simulationSpace == ParticleSimulationSpace::Local && haveOrigin_) {
    Vec2 moved = origin - lastOrigin_;
    if (moved != Vec2{})
      for (Particle& p : particles_)
        p.position += moved;
  }
  // Recorded in world space mode too, so that a later switch to local space does not apply old
  // movement at once.
  lastOrigin_ = origin;
  haveOrigin_ = true;
}

// The bursts whose moment falls in this step and the step's share of the steady rate.
void ParticleSystem::emitDue(float dt) {
  float before = time_;
  float after = time_ + dt;
  for (const ParticleBurst& b : bursts) {
    if (looping && duration > 0) {
      // Every repeat of the burst whose moment falls in [before, after).
      float k = std::ceil((before - b.time) / duration);
      // With duration 1, a burst at 0 and a step from 0.98 to 1.01, k is 1 and the repeat at 1.0
      // is emitted. The clock then wraps to 0.01, past the burst, so it is not emitted twice.
      // Clamping k at 0 keeps a burst from firing before its first moment.
      for (float at = b.time + std::max(0.0f, k) * duration; at < after; at += duration)
        if (at >= before) emit(b.count);
    } else if (b.time >= before && b.time < after) {
      // The start of the step counts and the end does not, so a burst on the border of two steps
      // fires once, in the later one.
      emit(b.count);
    }
  }
  // Fractions are carried on: at 10 per second and steps of 0.03 s the carry grows 0.3, 0.6, 0.9,
  // 1.2, so the fourth step emits one particle and keeps 0.2.
  emitCarry_ += rateOverTime * dt;
  int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  emit(n);
  time_ = after;
  if (looping && duration > 0) {
    time_ = std::fmod(time_, duration);
  } else if (time_ >= duration - 1e-5f) {
    // The tolerance above lets steps that add up to just under the duration end here rather than
    // one step later. A duration of 0 ends emission after the first step, even when looping.
    time_ = duration;
    emitting_ = false;
  }
}

// Tells the collision query the box this step's paths lie in.
void ParticleSystem::announcePaths(float dt) {
  if (!collision || !collisionQuery() || !collisionArea()) return;
  // The same arithmetic as the moves, so every path lies in the box.
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi = -lo;
  bool any = false;
  for (const Particle& p : particles_) {
    // moveParticles() does not move a particle that expires in this step, so it has no path to
    // include.
    if (p.age + dt >= p.lifetime) continue;
    Vec2 next = p.position + fallen(p.velocity, gravityModifier, dt) * dt;
    for (Vec2 q : {p.position, next}) {
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    any = true;
  }
  // With no path, lo and hi still hold their starting values, an inside-out box that must not be
  // passed on.
  if (any) collisionArea()(lo, hi);
}

// Ages and moves every particle; one whose path meets something bounces off it there.
void ParticleSystem::moveParticles(float dt, std::vector<Ref<GameObject>>& hits) {
  const auto& query = collisionQuery();
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = fallen(p.velocity, gravityModifier, dt);
    Vec2 next = p.position + p.velocity * dt;
    if (collision && query) {
      if (auto hit = query(p.position, next); hit && hit->object) {
        Vec2 n = hit->normal.normalized();
        // Lifted slightly off the surface along the normal, so that the next path does not begin
        // on it.
        p.position = hit->point + n * 0.001f;
        // Mirrors the velocity at the surface, then scales all of it: (2, -4) on a floor with
        // normal (0, 1) becomes (2, 4), and with bounce 0.5 (1, 2).
        p.velocity = (p.velocity - n * (2 * Vec2::dot(p.velocity, n))) * bounce;
        // The loss is a share of the whole lifetime, so 0.25 allows four hits at most. A particle
        // used up here is erased at the end of the same step.
        p.age += lifetimeLoss * p.lifetime;
        Ref<GameObject> ref(hit->object);
        if (std::find(hits.begin(), hits.end(), ref) == hits.end()) hits.push_back(ref);
        // The rest of this step's movement is given up; the particle sets off with its new
        // velocity in the next step.
        continue;
      }
    }
    p.position = next;
  }
}

void ParticleSystem::advanceAll() {
  static LiveObjectsOfType<ParticleSystem> systems;
  // A copy: collision calls may change the scenes while the systems advance.
  static std::vector<ParticleSystem*> kept;
  Scratch<ParticleSystem*> list(kept);
  list.items.assign(systems.get().begin(), systems.get().end());
  for (ParticleSystem* ps : list.items) {
    if (!ps->enabled() || ps->paused_) continue;
    // A stopped system is still advanced while it has particles, so that they fade out instead of
    // hanging still.
    if (!ps->playing_ && ps->particles_.empty()) continue;
    ps->advance(ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

void ParticleSystem::draw(WorldDraw& d) {
  if (particles_.empty()) return;
  const Sprite& s = sprite && sprite->image ? *sprite : defaultDot();
  std::array<Vec2, 4> uv = {spriteUv(s, {0, 0}), spriteUv(s, {s.rect.width, 0}),
                            spriteUv(s, {s.rect.width, s.rect.height}),
                            spriteUv(s, {0, s.rect.height})};
  for (const Particle& p : particles_) {
    float t = clamp01(p.age / p.lifetime);
    Color c = multiply(p.color, Color::lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
    if (c.a <= 0) continue;
    // Half the side, as the corners lie around the centre: size 0.4 shrinking from 1 to 0 gives
    // 0.1 at half its life.
    float half = p.size * lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t) * 0.5f;
    std::array<Vec2, 4> corners = {Vec2{-half, -half}, Vec2{half, -half}, Vec2{half, half},
                                   Vec2{-half, half}};
    // Corners are turned in world units before being mapped, since the device's y axis points the
    // other way.
    for (Vec2& corner : corners)
      corner = d.toDevice.apply(p.position + corner.rotated(p.rotation));
    d.mesh.quad(corners, uv, c);
  }
  // All quads use the same picture, so the whole system goes out in one call and the shared
  // builder is left empty for the next renderer.
  d.mesh.flush(d.device, s.image.get());
}

}  // namespace engine
