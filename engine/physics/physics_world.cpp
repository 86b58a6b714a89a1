/*
 * Owns the Box2D world and the records that tie components to simulated bodies, fixtures and
 * joints. Adding a component only makes a record and marks the index stale; its simulated object
 * is made by a later sync. A fixed step syncs, runs Box2D and writes the poses back, then checks
 * joints for breaking and delivers contacts and breaks. Records are found through the component's
 * handle, so the handle returned by add has to be stored before recordOf is used.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/object/game_object.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/behaviour_calls.hpp"
#include "engine/physics/body_motion.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/shape_builder.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

struct PhysicsWorld::Break {
  Ref<Joint2D> joint;
  float force = 0;
};

// Box2D removes joints and fixtures of a body it destroys; the components must forget them.
class PhysicsWorld::Goodbyes final : public b2DestructionListener {
 public:
  // Box2D calls these only for joints and fixtures that go along with a destroyed body, not for
  // direct DestroyJoint or DestroyFixture calls.
  void SayGoodbye(b2Joint* joint) override { PhysicsWorld::jointGone(joint); }
  void SayGoodbye(b2Fixture* fixture) override { PhysicsWorld::fixtureGone(fixture); }
};

void PhysicsWorld::jointGone(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
    instance().recordOf(*j).joint = nullptr;
}

void PhysicsWorld::fixtureGone(b2Fixture* fixture) {
  // dropBody empties the fixture lists before it destroys the body, so the erase finds nothing in
  // that case.
  if (auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer))
    if (ColliderRecord* record = instance().colliderRecords_.find(c->simHandle()))
      std::erase(record->fixtures, fixture);
}

PhysicsWorld& PhysicsWorld::instance() {
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    Runtime::addSubsystem(*w);
    return w;
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld()
    : contacts_(std::make_unique<ContactTracker>(colliderRecords_)),
      goodbyes_(std::make_unique<Goodbyes>()) {
  makeWorld();
}

// Defined here because the unique_ptr members need the full types of ContactTracker and Goodbyes
// to delete them.
PhysicsWorld::~PhysicsWorld() = default;

// A new world knows no listeners and the old ground body died with the old world, so all are set
// again. The ground is the one body that syncAll expects in an emptied world; another permanent
// body here would break that count.
void PhysicsWorld::makeWorld() {
  world_ = std::make_unique<b2World>(engine::toB2(gravity_));
  world_->SetContactListener(contacts_.get());
  world_->SetDestructionListener(goodbyes_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

void PhysicsWorld::gravity(Vec2 value) {
  gravity_ = value;
  world_->SetGravity(engine::toB2(value));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    b->SetAwake(true);
}

// --- registration ---------------------------------------------------------------------------

SimHandle PhysicsWorld::add(Rigidbody2D& body) {
  bodies_.push_back(&body);
  // The index stores positions in bodies_, so it must be rebuilt whenever the list changes.
  indexStale_ = true;
  SimHandle handle = bodyRecords_.make();
  bodyRecords_.find(handle)->component = &body;
  return handle;
}
SimHandle PhysicsWorld::add(Collider2D& collider) {
  colliders_.push_back(&collider);
  indexStale_ = true;
  return colliderRecords_.make();
}
SimHandle PhysicsWorld::add(Joint2D& joint) {
  joints_.push_back(&joint);
  indexStale_ = true;
  return jointRecords_.make();
}

void PhysicsWorld::remove(Rigidbody2D& body) {
  // Has to come before the record is freed, because dropBody looks it up through recordOf, which
  // aborts without one.
  dropBody(body);
  std::erase(bodies_, &body);
  bodyRecords_.free(body.simHandle());
  indexStale_ = true;
}

void PhysicsWorld::remove(Collider2D& collider) {
  dropShapes(collider);
  std::erase(colliders_, &collider);
  colliderRecords_.free(collider.simHandle());
  indexStale_ = true;
}

void PhysicsWorld::remove(Joint2D& joint) {
  dropJoint(joint);
  std::erase(joints_, &joint);
  jointRecords_.free(joint.simHandle());
  indexStale_ = true;
}

BodyRecord& PhysicsWorld::recordOf(const Rigidbody2D& body) {
  BodyRecord* record = bodyRecords_.find(body.simHandle());
  // Every registered body has a live record; one without is a fault in the bookkeeping.
  if (!record) {
    Log::error("physics", "Rigidbody2D on '" + body.gameObject().path() + "' has no record");
    std::abort();
  }
  return *record;
}

ColliderRecord& PhysicsWorld::recordOf(const Collider2D& collider) {
  ColliderRecord* record = colliderRecords_.find(collider.simHandle());
  if (!record) {
    Log::error("physics", "collider on '" + collider.gameObject().path() + "' has no record");
    std::abort();
  }
  return *record;
}

JointRecord& PhysicsWorld::recordOf(const Joint2D& joint) {
  JointRecord* record = jointRecords_.find(joint.simHandle());
  // Every registered joint has a live record; one without is a fault in the bookkeeping.
  if (!record) {
    Log::error("physics", "joint on '" + joint.gameObject().path() + "' has no record");
    std::abort();
  }
  return *record;
}

void PhysicsWorld::reshape(SimHandle collider) {
  if (ColliderRecord* record = colliderRecords_.find(collider)) record->shapeDirty = true;
}

void PhysicsWorld::push(SimHandle body, const PendingPush& push) {
  BodyRecord* record = bodyRecords_.find(body);
  if (!record) return;  // not attached: there is no body to push
  // A push waits while the mass is unsettled, because an impulse of 10 changes the speed by 5 at
  // mass 2 but by 10 at mass 1. Raising the settings revision makes the next sync a full one;
  // syncMoved does not hand out pending pushes.
  if (record->body && !record->massDirty) {
    applyPush(*record->body, push);
  } else {
    record->pending.push_back(push);
    settingsChanged();
  }
}

void PhysicsWorld::settleMass(BodyRecord& record) {
  if (record.body) applyMass(*record.body, record.component->mass());
}

void PhysicsWorld::rebuildJoint(SimHandle joint) {
  if (JointRecord* record = jointRecords_.find(joint)) record->dirty = true;
}

void PhysicsWorld::jointConnected(SimHandle joint, bool toBody) {
  // While this is false, a joint without a connected body is pinned to the ground body; once true,
  // syncJoint drops it instead.
  if (JointRecord* record = jointRecords_.find(joint)) record->connectedToBody = toBody;
}

void PhysicsWorld::materialChanged(Rigidbody2D& body) {
  // An empty handle would otherwise match the colliders on their own static bodies, whose hostBody
  // is empty.
  if (!body.simHandle()) return;
  for (Collider2D* c : colliders_)
    if (recordOf(*c).hostBody == body.simHandle()) refreshMaterial(*c);
}

void PhysicsWorld::materialChanged(Collider2D& collider) {
  if (collider.simHandle()) refreshMaterial(collider);
}

void PhysicsWorld::refreshMaterial(Collider2D& collider) {
  ColliderRecord& r = recordOf(collider);
  if (r.fixtures.empty()) return;
  PhysicsMaterial2D m = collider.effectiveMaterial();
  for (b2Fixture* f : r.fixtures) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // Touching contacts mixed the old values when they began.
  for (b2ContactEdge* ce = r.host->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    for (b2Fixture* f : r.fixtures)
      if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
        // Box2D mixes friction as the root of the product, so 0.4 against 0.9 gives 0.6. The
        // result is stored in the contact and stays until reset.
        c->ResetFriction();
        c->ResetRestitution();
        break;
      }
  }
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::checkJointBreaks(float dt) {
  // Reactions are impulses divided by the step, so dt must not be zero: an impulse of 0.5 over
  // 0.02 s is a force of 25.
  float invDt = 1.0f / dt;
  lastInvDt_ = invDt;
  for (Joint2D* j : joints_) {
    JointRecord& r = recordOf(*j);
    // Most joints never break; their reaction is worked out only when asked.
    if (!r.joint || (std::isinf(j->breakForce()) && std::isinf(j->breakTorque()))) continue;
    float magnitude = r.joint->GetReactionForce(invDt).Length();
    bool twisted = !std::isinf(j->breakTorque()) &&
                   std::abs(r.joint->GetReactionTorque(invDt)) > j->breakTorque();
    if (magnitude > j->breakForce() || twisted) {
      dropJoint(*j);
      // Keeps syncJoint from making the joint again before its break is delivered.
      r.broken = true;
      // The force is reported even when the torque caused the break.
      breaks_.push_back(Break{j, magnitude});
    }
  }
}

void PhysicsWorld::deliverJointBreaks() {
  auto breaks = std::move(breaks_);
  breaks_.clear();
  for (auto& b : breaks) {
    if (!b.joint) continue;
    Joint2D& joint = *b.joint;
    callBehaviours(joint.gameObject(), [&](Behaviour& behaviour) {
      // Checked for each behaviour, since an earlier one may have freed the joint.
      if (b.joint) behaviour.onJointBreak2D(*b.joint, b.force);
    });
    if (b.joint) destroy(*b.joint);
  }
}

void PhysicsWorld::fixedStep(float dt) {
  sync();
  ++changes_;
  if (stepObserver_) stepObserver_(*world_, StepMoment::before);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  if (stepObserver_) stepObserver_(*world_, StepMoment::after);
  writeBack();
  // The poses just written are the simulation's own, so it still matches the objects.
  noteMatched();
  // Discards the moves recorded up to here, so the next syncMoved does not take them up again.
  followed_.takeChanged(moved_);
  checkJointBreaks(dt);
  contacts_->deliver();
  deliverJointBreaks();
}

// --- reset ---------------------------------------------------------------------------------

void PhysicsWorld::forgetSimulation() {
  matchedRevision_ = 0;
  indexStale_ = true;
  for (Rigidbody2D* rb : bodies_) {
    BodyRecord& r = recordOf(*rb);
    // Pointers are dropped without destroying anything, because reset() frees the whole Box2D
    // world right afterwards.
    r.body = nullptr;
    r.pending.clear();
  }
  for (Collider2D* c : colliders_) {
    ColliderRecord& r = recordOf(*c);
    r.host = r.ownBody = nullptr;
    r.hostBody = {};
    r.fixtures.clear();
    r.shapeDirty = true;
  }
  for (Joint2D* j : joints_) {
    JointRecord& r = recordOf(*j);
    r.joint = nullptr;
    r.dirty = true;
  }
  contacts_->clear();
  breaks_.clear();
}

void PhysicsWorld::reset() {
  forgetSimulation();
  world_.reset();
  ++changes_;
  lastInvDt_ = 0;
  // Set before makeWorld, which reads it. The fresh start in syncAll leaves a changed gravity in
  // place; only this reset restores the default.
  gravity_ = {0, -9.81f};
  queriesHitTriggers = true;
  makeWorld();
}

}  // namespace engine
