/*
 * Rebuilds a running Box2D world inside a second one, so that the next step of both does the same
 * work. The constructor copies bodies with their fixtures, then joints, then the broad phase's
 * boxes, and last runs a zero step so that contacts exist to receive the source's impulses. Maps
 * from source pointers to their copies link these stages, so their order cannot change freely. A
 * SteppedWorld snapshot, when given, supplies the poses and boxes of bodies moved since the last
 * step; step() then repeats those moves before simulating.
 */
#include "bench/bare_world.hpp"

#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Carries motion as well as settings, so the copy goes on at the source's speed. User data is left
// out, so copied bodies hold no pointer to the engine's objects.
b2BodyDef bodyDefOf(const b2Body& b) {
  b2BodyDef def;
  def.type = b.GetType();
  def.position = b.GetPosition();
  def.angle = b.GetAngle();
  def.linearVelocity = b.GetLinearVelocity();
  def.angularVelocity = b.GetAngularVelocity();
  def.linearDamping = b.GetLinearDamping();
  def.angularDamping = b.GetAngularDamping();
  def.allowSleep = b.IsSleepingAllowed();
  def.awake = b.IsAwake();
  def.fixedRotation = b.IsFixedRotation();
  def.bullet = b.IsBullet();
  def.enabled = b.IsEnabled();
  def.gravityScale = b.GetGravityScale();
  return def;
}

// Records each source fixture with its copy in fixtures; the box copying and the impulse transfer
// look fixtures up there. CreateFixture recomputes the body's mass from density, which is why the
// constructor sets mass data after this call.
void copyFixtures(const b2Body& from, b2Body& to,
                  std::unordered_map<const b2Fixture*, b2Fixture*>& fixtures) {
  for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef def;
    def.shape = f->GetShape();  // Box2D keeps its own copy
    def.friction = f->GetFriction();
    def.restitution = f->GetRestitution();
    def.restitutionThreshold = f->GetRestitutionThreshold();
    def.density = f->GetDensity();
    def.isSensor = f->IsSensor();
    def.filter = f->GetFilterData();
    fixtures[f] = to.CreateFixture(&def);
  }
}

// Only the kinds the engine makes; anything else answers null and is counted by the caller.
b2Joint* copyJoint(b2World& world, b2Joint& j, b2Body* a, b2Body* b) {
  // The type tag names the concrete class, which makes the static_cast in each case valid.
  switch (j.GetType()) {
    case e_revoluteJoint: {
      auto& r = static_cast<b2RevoluteJoint&>(j);
      b2RevoluteJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.collideConnected = r.GetCollideConnected();
      // Anchors and reference angle are taken as stored. Deriving them from the present poses
      // through Initialize would turn the joint's current error into its new rest state.
      def.localAnchorA = r.GetLocalAnchorA();
      def.localAnchorB = r.GetLocalAnchorB();
      def.referenceAngle = r.GetReferenceAngle();
      def.enableLimit = r.IsLimitEnabled();
      def.lowerAngle = r.GetLowerLimit();
      def.upperAngle = r.GetUpperLimit();
      def.enableMotor = r.IsMotorEnabled();
      def.motorSpeed = r.GetMotorSpeed();
      def.maxMotorTorque = r.GetMaxMotorTorque();
      return world.CreateJoint(&def);
    }
    case e_distanceJoint: {
      auto& d = static_cast<b2DistanceJoint&>(j);
      b2DistanceJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.collideConnected = d.GetCollideConnected();
      def.localAnchorA = d.GetLocalAnchorA();
      def.localAnchorB = d.GetLocalAnchorB();
      // This is the rest length, not the present distance between the anchors.
      def.length = d.GetLength();
      def.minLength = d.GetMinLength();
      def.maxLength = d.GetMaxLength();
      def.stiffness = d.GetStiffness();
      def.damping = d.GetDamping();
      return world.CreateJoint(&def);
    }
    case e_weldJoint: {
      auto& w = static_cast<b2WeldJoint&>(j);
      b2WeldJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.collideConnected = w.GetCollideConnected();
      def.localAnchorA = w.GetLocalAnchorA();
      def.localAnchorB = w.GetLocalAnchorB();
      def.referenceAngle = w.GetReferenceAngle();
      def.stiffness = w.GetStiffness();
      def.damping = w.GetDamping();
      return world.CreateJoint(&def);
    }
    case e_prismaticJoint: {
      auto& p = static_cast<b2PrismaticJoint&>(j);
      b2PrismaticJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.collideConnected = p.GetCollideConnected();
      def.localAnchorA = p.GetLocalAnchorA();
      def.localAnchorB = p.GetLocalAnchorB();
      def.localAxisA = p.GetLocalAxisA();
      def.referenceAngle = p.GetReferenceAngle();
      def.enableLimit = p.IsLimitEnabled();
      def.lowerTranslation = p.GetLowerLimit();
      def.upperTranslation = p.GetUpperLimit();
      def.enableMotor = p.IsMotorEnabled();
      def.motorSpeed = p.GetMotorSpeed();
      def.maxMotorForce = p.GetMaxMotorForce();
      return world.CreateJoint(&def);
    }
    default:
      return nullptr;
  }
}

using ContactKey = std::tuple<const b2Fixture*, int, const b2Fixture*, int>;

// Every proxy of a broad-phase tree (the fixture children it stands for).
struct AllProxies {
  const b2BroadPhase& broadPhase;
  std::vector<std::pair<int32, const b2FixtureProxy*>> found;
  // Returning true keeps the query running; false would end it at the first proxy.
  bool QueryCallback(int32 id) {
    found.emplace_back(id, static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(id)));
    return true;
  }
  // Finds the proxies with a query box as wide as the float range, which each proxy's box
  // overlaps. They are gathered in a vector before anything else happens, so the caller may move
  // proxies without disturbing a query in progress.
  static std::vector<std::pair<int32, const b2FixtureProxy*>> of(const b2BroadPhase& broadPhase) {
    AllProxies all{broadPhase, {}};
    b2AABB everywhere;
    everywhere.lowerBound = {-b2_maxFloat, -b2_maxFloat};
    everywhere.upperBound = {b2_maxFloat, b2_maxFloat};
    broadPhase.Query(&all, everywhere);
    return all.found;
  }
};

// A world that has run a while holds fattened proxy boxes: Box2D stretches them along each
// moving body's path, and every pair of overlapping boxes is a contact that each step
// re-tests. A fresh copy would have tight boxes and far fewer contacts (fall_3: 106 against
// 261), so it takes over the source's boxes.
// A body that jumped since the last step keeps the boxes that step left it.
void copyBroadPhase(const b2World& source, b2World& copy,
                    const std::unordered_map<const b2Fixture*, b2Fixture*>& fixtures,
                    const SteppedWorld* lastStep, const std::unordered_set<const b2Body*>& jumped) {
  // Keyed by the copy's fixture and child index, because proxy ids belong to one tree and need not
  // agree between the two. The child index matters for shapes such as chains, which have one proxy
  // per edge.
  std::map<std::pair<const b2Fixture*, int>, b2AABB> fat;
  const b2BroadPhase& from = source.GetContactManager().m_broadPhase;
  for (auto [id, proxy] : AllProxies::of(from)) {
    auto to = fixtures.find(proxy->fixture);
    if (to == fixtures.end()) continue;
    // A body can be in jumped only when lastStep was given, so the dereference is covered. A
    // fixture absent from the snapshot gives null, and its current box is used instead.
    const b2AABB* was = jumped.count(proxy->fixture->GetBody())
                            ? lastStep->boxOf(*proxy->fixture, proxy->childIndex)
                            : nullptr;
    fat[{to->second, proxy->childIndex}] = was ? *was : from.GetFatAABB(id);
  }
  // The copy is ours, and Box2D offers no other way to set a proxy's box.
  b2BroadPhase& into = const_cast<b2ContactManager&>(copy.GetContactManager()).m_broadPhase;
  // MoveProxy grows a box by this margin on each side, so it is taken off first. With an extension
  // of 0.1, a stored span of 0 to 2 is passed as 0.1 to 1.9 and ends up as 0 to 2 again.
  const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
  for (auto [id, proxy] : AllProxies::of(into)) {
    auto box = fat.find({proxy->fixture, proxy->childIndex});
    if (box == fat.end()) continue;
    // A move re-inserts a proxy only when its box leaves the stored one, so first move it
    // away; the second move stores the source's box (Box2D adds the margin back).
    b2AABB away = box->second;
    // Puts the box clear to the right of the wanted one: for a span of 0 to 2 and an extension of
    // 0.1, away runs from 3.4 to 4.4. The lower bound is set first because it reads the old upper
    // bound.
    away.lowerBound.x = away.upperBound.x + 4 * b2_aabbExtension + 1;
    away.upperBound.x = away.lowerBound.x + 1;
    // Zero displacement, because MoveProxy would otherwise stretch the box along it.
    into.MoveProxy(id, away, b2Vec2_zero);
    b2AABB inner;
    inner.lowerBound = box->second.lowerBound + margin;
    inner.upperBound = box->second.upperBound - margin;
    into.MoveProxy(id, inner, b2Vec2_zero);
  }
}

}  // namespace

// Copies poses and boxes by value, so they stay as they were while the world moves on. Bodies and
// fixtures serve as address keys and are not read through later.
SteppedWorld::SteppedWorld(const b2World& world) {
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    poses_[b] = {b->GetPosition(), b->GetAngle()};
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  for (auto [id, proxy] : AllProxies::of(broadPhase))
    boxes_[{proxy->fixture, proxy->childIndex}] = broadPhase.GetFatAABB(id);
}

// Null for a body the snapshot does not hold, such as one made since. The pointer lasts as long as
// the snapshot.
const SteppedWorld::Pose* SteppedWorld::poseOf(const b2Body& body) const {
  auto it = poses_.find(&body);
  return it == poses_.end() ? nullptr : &it->second;
}

const b2AABB* SteppedWorld::boxOf(const b2Fixture& fixture, int child) const {
  auto it = boxes_.find({&fixture, child});
  return it == boxes_.end() ? nullptr : &it->second;
}

BareWorld::BareWorld(const b2World& source, const SteppedWorld* lastStep)
    : world_(std::make_unique<b2World>(source.GetGravity())) {
  // These switches change how much work a step does, so they must match the source for timings to
  // compare.
  world_->SetAllowSleeping(source.GetAllowSleeping());
  world_->SetWarmStarting(source.GetWarmStarting());
  world_->SetContinuousPhysics(source.GetContinuousPhysics());
  world_->SetSubStepping(source.GetSubStepping());

  std::unordered_map<const b2Body*, b2Body*> bodies;
  std::unordered_map<const b2Fixture*, b2Fixture*> fixtures;
  std::unordered_set<const b2Body*> jumped;
  // Box2D lists the newest first; copying in creation order keeps the island order.
  std::vector<const b2Body*> order;
  for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    order.push_back(b);
  // Bodies made as A, B, C are listed C, B, A. Walking the list backwards creates A first, and the
  // copy's own list reads C, B, A again.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const b2Body& from = **it;
    b2BodyDef def = bodyDefOf(from);
    const SteppedWorld::Pose* was = lastStep ? lastStep->poseOf(from) : nullptr;
    // Compares exactly, so even the smallest change of pose counts as a jump. Without a snapshot,
    // or for a body it lacks, there is no jump and the current pose is used.
    bool jumps = was && (was->position != from.GetPosition() || was->angle != from.GetAngle());
    if (jumps) {
      def.position = was->position;
      def.angle = was->angle;
      jumped.insert(&from);
    }
    b2Body* to = world_->CreateBody(&def);
    // Keeps the current pose as the target, while the body itself was created at the old one.
    if (jumps) jumps_.push_back({to, {from.GetPosition(), from.GetAngle()}});
    copyFixtures(from, *to, fixtures);
    if (from.GetType() == b2_dynamicBody) {
      // Must follow copyFixtures, which leaves a mass computed from density.
      b2MassData mass;
      from.GetMassData(&mass);
      to->SetMassData(&mass);  // the engine may have set the mass by hand
    }
    to->SetAwake(from.IsAwake());
    bodies[&from] = to;
  }

  std::vector<b2Joint*> joints;
  // The cast gives copyJoint the mutable reference it takes; it calls getters on the source joint
  // and changes nothing.
  for (b2Joint* j = const_cast<b2World&>(source).GetJointList(); j; j = j->GetNext())
    joints.push_back(j);
  // Backwards for the same reason as the bodies: oldest first. Both bodies of a joint are already
  // in the map, since the whole body list was copied above.
  for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
    b2Joint& j = **it;
    if (!copyJoint(*world_, j, bodies[j.GetBodyA()], bodies[j.GetBodyB()])) ++skippedJoints_;
  }
  // Creating joints wakes their bodies; put the sleepers back to sleep.
  for (auto& [from, to] : bodies)
    to->SetAwake(from->IsAwake());

  // Has to come before the zero step, which builds contacts from overlapping boxes.
  copyBroadPhase(source, *world_, fixtures, lastStep, jumped);

  // A zero step finds the contacts and their manifolds without moving anything.
  world_->Step(0.0f, 0, 0);
  // Source contacts are keyed by the copied fixtures, so a contact of the copy can look up its
  // counterpart directly.
  std::map<ContactKey, const b2Contact*> sourceContacts;
  for (const b2Contact* c = source.GetContactList(); c; c = c->GetNext())
    sourceContacts[{fixtures[c->GetFixtureA()], c->GetChildIndexA(), fixtures[c->GetFixtureB()],
                    c->GetChildIndexB()}] = c;
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    auto found = sourceContacts.find(
        {c->GetFixtureA(), c->GetChildIndexA(), c->GetFixtureB(), c->GetChildIndexB()});
    if (found == sourceContacts.end()) continue;
    const b2Manifold* from = found->second->GetManifold();
    b2Manifold* to = c->GetManifold();
    // Points are paired by feature id rather than position in the array. If the copy holds keys 7,
    // 9 and the source 9, 7, the copy's point 0 takes the impulses of the source's point 1. They
    // are the solver's warm start; a point without a match keeps its own.
    for (int i = 0; i < to->pointCount; ++i)
      for (int k = 0; k < from->pointCount; ++k)
        if (to->points[i].id.key == from->points[k].id.key) {
          to->points[i].normalImpulse = from->points[k].normalImpulse;
          to->points[i].tangentImpulse = from->points[k].tangentImpulse;
        }
  }
}

// SetTransform also updates the body's proxies, so the cost of the jumps falls within a timed
// call. The list is not emptied, so a further call would first set the same poses again;
// BareCopies steps each copy once.
void BareWorld::step(float dt, int velocityIterations, int positionIterations) {
  for (const Jump& jump : jumps_)
    jump.body->SetTransform(jump.to.position, jump.to.angle);
  world_->Step(dt, velocityIterations, positionIterations);
}

bool BareWorld::castSolid(b2Vec2 from, b2Vec2 to) const {
  // Box2D asserts that a ray has length. The limit is on the squared length, so segments shorter
  // than about 1e-6 count as no hit.
  if ((to - from).LengthSquared() < 1e-12f) return false;
  struct Nearest final : b2RayCastCallback {
    bool hit = false;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n,
                        float fraction) override {
      // -1 tells Box2D to ignore this fixture and carry on.
      if (fixture->IsSensor()) return -1;
      hit = true;
      point = p;
      normal = n;
      // Shortens the ray to this hit, as fixtures are not reported in order of distance. After a
      // hit at 0.6, nothing beyond 0.6 is reported, so the last hit stored is the nearest.
      return fraction;
    }
  } nearest;
  world_->RayCast(&nearest, from, to);
  return nearest.hit;
}
