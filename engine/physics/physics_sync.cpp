// Keeping the simulation in step with the objects: before each step and each query the
// bodies, shapes and joints are made, moved and removed to match the components.
#include <box2d/box2d.h>

#include <algorithm>
#include <unordered_map>

#include "engine/object/game_object.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/body_motion.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/shape_builder.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

int depthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* p = object.parent(); p; p = p->parent())
    ++depth;
  return depth;
}

bool takesPart(const Component& c) {
  const GameObject& o = c.gameObject();
  return !c.isDestroying() && o.activeInHierarchy() && !o.isDestroying();
}

}  // namespace

bool PhysicsWorld::wanted(const Rigidbody2D& body) const {
  return body.simHandle() && body.simulated() && takesPart(body);
}

bool PhysicsWorld::wanted(const Collider2D& collider) const {
  return collider.simHandle() && collider.enabled() && takesPart(collider);
}

std::uint64_t PhysicsWorld::settingsRevision_ = 0;

void PhysicsWorld::settingsChanged() {
  ++settingsRevision_;
}

void PhysicsWorld::sync() {
  // Nothing switched, set up anew, added or removed since the simulation last matched.
  bool sameSetup = !indexStale_ && matchedRevision_ == HierarchyRevision::current() &&
                   matchedSettings_ == settingsRevision_ &&
                   matchedSwitches_ == Behaviour::enabledSwitches();
  if (!sameSetup) {
    syncAll();
  } else if (matchedChange_ != followed_.lastChange()) {
    // Only poses moved (a piece carried by a tween, a dragged block): only what is at or
    // under them can need anything.
    syncMoved();
  }
}

void PhysicsWorld::gatherParts(const GameObject& object) {
  auto it = partsOf_.find(&object);
  if (it == partsOf_.end()) return;
  const Parts& p = it->second;
  movedBodies_.insert(movedBodies_.end(), p.bodies.begin(), p.bodies.end());
  movedColliders_.insert(movedColliders_.end(), p.colliders.begin(), p.colliders.end());
  movedJoints_.insert(movedJoints_.end(), p.joints.begin(), p.joints.end());
}

void PhysicsWorld::syncMoved() {
  if (syncing_ || world_->IsLocked()) return;
  syncing_ = true;
  ++changes_;
  followed_.takeChanged(moved_);
  movedBodies_.clear();
  movedColliders_.clear();
  movedJoints_.clear();
  for (Transform* t : moved_)
    gatherParts(t->gameObject());
  // In registration order, once each: the same calls in the same order as a full sync makes
  // for these objects, so a run plays out the same.
  for (auto* list : {&movedBodies_, &movedColliders_, &movedJoints_}) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  for (std::size_t i : movedBodies_)
    syncBody(*bodies_[i]);
  for (std::size_t i : movedColliders_)
    syncCollider(*colliders_[i]);
  // Shapes placed anew change their body's mass; other bodies' masses are as they were.
  auto settle = [](BodyRecord* r) {
    if (r && r->massDirty) {
      r->massDirty = false;
      settleMass(*r);
    }
  };
  for (std::size_t i : movedBodies_)
    settle(&recordOf(*bodies_[i]));
  for (std::size_t i : movedColliders_)
    settle(bodyRecords_.find(recordOf(*colliders_[i]).hostBody));
  for (std::size_t i : movedJoints_)
    syncJoint(*joints_[i]);
  syncing_ = false;
  noteMatched();
}

void PhysicsWorld::syncAll() {
  if (syncing_ || world_->IsLocked()) return;
  // An emptied world (the scene before is gone) starts afresh: Box2D's broad phase keeps the
  // order in which it handed out proxies, so new bodies would otherwise meet in an order set by
  // what came before, and a level would not play the same as on a fresh start.
  if (world_->GetBodyCount() == 1 && world_->GetJointCount() == 0) {
    world_.reset();
    makeWorld();
  }
  syncing_ = true;
  ++changes_;
  ++fullSyncs_;
  followed_.takeChanged(moved_);  // everything is looked at anyway
  index();
  // Bodies first: shapes and joints are placed relative to them.
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    syncBody(*bodies_[i]);
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    syncCollider(*colliders_[i]);
  for (Rigidbody2D* rb : bodies_) {
    BodyRecord& r = recordOf(*rb);
    if (r.massDirty) {
      r.massDirty = false;
      settleMass(r);
    }
    // Pushes given before the body existed act once its mass is known.
    if (r.body && !r.pending.empty()) {
      auto pending = std::move(r.pending);
      r.pending.clear();
      for (auto& push : pending)
        applyPush(*r.body, push);
    }
  }
  for (std::size_t i = 0; i < joints_.size(); ++i)
    syncJoint(*joints_[i]);
  syncing_ = false;
  noteMatched();
}

void PhysicsWorld::index() {
  if (!indexStale_ && indexedRevision_ == HierarchyRevision::current()) return;
  indexStale_ = false;
  indexedRevision_ = HierarchyRevision::current();
  // Only these poses (and their parents') are read by a sync; the rest of the scene may move
  // freely without one.
  for (Rigidbody2D* rb : bodies_)
    followed_.watch(rb->transform(), true);
  for (Collider2D* c : colliders_)
    followed_.watch(c->transform(), true);
  for (Joint2D* j : joints_)
    followed_.watch(j->transform(), true);
  // Each component under its object and every object above it, so a move finds what is at or
  // under the moved object with one look-up.
  partsOf_.clear();
  auto addUp = [this](const GameObject& object, std::vector<std::size_t> Parts::*list,
                      std::size_t i) {
    for (const GameObject* o = &object; o; o = o->parent())
      (partsOf_[o].*list).push_back(i);
  };
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    addUp(bodies_[i]->gameObject(), &Parts::bodies, i);
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    addUp(colliders_[i]->gameObject(), &Parts::colliders, i);
  for (std::size_t i = 0; i < joints_.size(); ++i)
    addUp(joints_[i]->gameObject(), &Parts::joints, i);
  std::vector<std::pair<int, Rigidbody2D*>> byDepth;
  for (Rigidbody2D* rb : bodies_)
    byDepth.emplace_back(depthOf(rb->gameObject()), rb);
  // Stable: bodies at one depth keep registration order, so runs stay identical.
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  byDepth_.clear();
  for (auto& entry : byDepth)
    byDepth_.push_back(entry.second);
}

void PhysicsWorld::noteMatched() {
  matchedChange_ = followed_.lastChange();
  matchedRevision_ = HierarchyRevision::current();
  matchedSettings_ = settingsRevision_;
  matchedSwitches_ = Behaviour::enabledSwitches();
}

void PhysicsWorld::wakeTouching(b2Body& body) {
  // Box2D leaves sleeping neighbours hanging when a body goes or jumps; wake them.
  body.SetAwake(true);
  for (b2ContactEdge* ce = body.GetContactList(); ce; ce = ce->next)
    ce->other->SetAwake(true);
  for (b2JointEdge* je = body.GetJointList(); je; je = je->next)
    je->other->SetAwake(true);
}

void PhysicsWorld::createBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  BodyRecord& r = recordOf(rb);
  b2BodyDef def;
  def.type = toB2(rb.bodyType());
  def.position = engine::toB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  // No simulated body yet, so these are the values to start with.
  def.linearVelocity = engine::toB2(rb.velocity());
  def.angularVelocity = rb.angularVelocity() * kDeg2Rad;
  def.linearDamping = rb.drag();
  def.angularDamping = rb.angularDrag();
  def.gravityScale = rb.gravityScale();
  def.fixedRotation = rb.freezeRotation();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  r.body = world_->CreateBody(&def);
  r.syncedPosition = t.position().xy();
  r.syncedRotation = t.rotation();
  r.syncedVersion = t.version();
  r.massDirty = true;
}

void PhysicsWorld::dropBody(Rigidbody2D& rb) {
  BodyRecord& r = recordOf(rb);
  b2Body* body = r.body;
  if (!body) return;
  for (Joint2D* j : joints_) {
    b2Joint* joint = recordOf(*j).joint;
    if (joint && (joint->GetBodyA() == body || joint->GetBodyB() == body)) dropJoint(*j);
  }
  for (Collider2D* c : colliders_) {
    ColliderRecord& cr = recordOf(*c);
    if (cr.host == body) {
      cr.fixtures.clear();  // they go with the body
      cr.host = nullptr;
      cr.hostBody = {};
      cr.shapeDirty = true;
    }
  }
  wakeTouching(*body);
  Vec2 velocity = toVec(body->GetLinearVelocity());
  float angularVelocity = body->GetAngularVelocity() * kRad2Deg;
  r.body = nullptr;
  // Kept by the component (it has no body now), so the body comes back moving as it left.
  rb.velocity(velocity);
  rb.angularVelocity(angularVelocity);
  world_->DestroyBody(body);
}

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
  if (!wanted(rb)) {
    dropBody(rb);
    return;
  }
  BodyRecord& r = recordOf(rb);
  if (!r.body) {
    createBody(rb);
    return;
  }
  Transform::Placed now = rb.transform().placed();
  if (now.version == r.syncedVersion) return;
  r.syncedVersion = now.version;
  Vec2 position = now.position;
  float rotation = now.rotation;
  if (position == r.syncedPosition && rotation == r.syncedRotation) return;
  // Moved by hand: the body jumps there.
  r.body->SetTransform(engine::toB2(position), rotation * kDeg2Rad);
  wakeTouching(*r.body);
  r.syncedPosition = position;
  r.syncedRotation = rotation;
}

void PhysicsWorld::removeFixtures(Collider2D& c) {
  ColliderRecord& r = recordOf(c);
  if (r.host) {
    if (!r.fixtures.empty()) wakeTouching(*r.host);
    auto fixtures = std::move(r.fixtures);
    r.fixtures.clear();
    for (b2Fixture* f : fixtures)
      r.host->DestroyFixture(f);
    if (BodyRecord* body = bodyRecords_.find(r.hostBody)) body->massDirty = true;
  }
  r.host = nullptr;
  r.hostBody = {};
}

void PhysicsWorld::dropShapes(Collider2D& c) {
  removeFixtures(c);
  ColliderRecord& r = recordOf(c);
  if (r.ownBody) {
    wakeTouching(*r.ownBody);
    world_->DestroyBody(r.ownBody);
    r.ownBody = nullptr;
  }
  r.shapeDirty = true;
}

void PhysicsWorld::makeOwnBody(Collider2D& c) {
  Transform& t = c.transform();
  ColliderRecord& r = recordOf(c);
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = engine::toB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  r.ownBody = world_->CreateBody(&def);
  r.syncedPosition = t.position().xy();
  r.syncedRotation = t.rotation();
  r.shapeDirty = true;
}

void PhysicsWorld::syncCollider(Collider2D& c) {
  if (!wanted(c)) {
    dropShapes(c);
    return;
  }
  ColliderRecord& r = recordOf(c);
  Rigidbody2D* rb =
      r.foundBody.get([&] { return c.gameObject().getComponentInParent<Rigidbody2D>(); });
  std::uint64_t version = c.transform().version();
  bool moved = version != r.syncedVersion;
  b2Body* target = nullptr;
  b2Body* rbBody = rb ? recordOf(*rb).body : nullptr;
  if (rb) {
    if (!rbBody) {
      // Its body is not simulated, so neither is the collider.
      dropShapes(c);
      return;
    }
    if (r.ownBody) dropShapes(c);
    target = rbBody;
  } else {
    if (r.host && r.host != r.ownBody) removeFixtures(c);
    Transform& t = c.transform();
    if (!r.ownBody) {
      makeOwnBody(c);
    } else if (moved &&
               (t.position().xy() != r.syncedPosition || t.rotation() != r.syncedRotation)) {
      r.syncedPosition = t.position().xy();
      r.syncedRotation = t.rotation();
      r.ownBody->SetTransform(engine::toB2(r.syncedPosition), r.syncedRotation * kDeg2Rad);
      wakeTouching(*r.ownBody);
    }
    target = r.ownBody;
  }
  // Unmoved since the shapes were placed: the placement cannot have changed either.
  if (r.host == target && !r.shapeDirty && !moved) return;
  r.syncedVersion = version;
  const GameObject* bodyObject = rb ? &rb->gameObject() : nullptr;
  if (r.host == target && !r.shapeDirty && placementIs(c.gameObject(), bodyObject, r.placement))
    return;
  std::vector<float> placement = placementOf(c.gameObject(), bodyObject);
  removeFixtures(c);
  ShapePlacement where = rb ? ShapePlacement::relative(c.transform(), rb->transform())
                            : ShapePlacement::own(c.transform());
  std::vector<ColliderShape> shapes;
  c.shapes(shapes);
  PhysicsMaterial2D material = c.effectiveMaterial();
  r.fixtures = buildFixtures(*target, shapes, where, material, c.isTrigger(),
                             reinterpret_cast<uintptr_t>(&c), c.gameObject().path());
  r.host = target;
  r.hostBody = rb ? rb->simHandle() : SimHandle{};
  r.placement = std::move(placement);
  r.shapeDirty = false;
  if (rb) recordOf(*rb).massDirty = true;
}

void PhysicsWorld::dropJoint(Joint2D& j) {
  JointRecord& r = recordOf(j);
  if (!r.joint) return;
  b2Joint* joint = r.joint;
  r.joint = nullptr;
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  world_->DestroyJoint(joint);
}

void PhysicsWorld::syncJoint(Joint2D& j) {
  JointRecord& r = recordOf(j);
  Rigidbody2D* own = r.ownBody.get([&] { return j.gameObject().getComponent<Rigidbody2D>(); });
  Rigidbody2D* other = j.connectedBody();
  if (other && other->isDestroying()) other = nullptr;
  if (other) r.connectedToBody = true;
  bool want = !r.broken && j.enabled() && takesPart(j);
  if (want && !own && !r.warned) {
    r.warned = true;
    Log::warning("physics", "joint on '" + j.gameObject().path() +
                                "' has no Rigidbody2D on its object; it does nothing");
  }
  if (want && other == own) {
    if (!r.warned) {
      r.warned = true;
      Log::warning("physics",
                   "joint on '" + j.gameObject().path() + "' is connected to its own body");
    }
    want = false;
  }
  b2Body* ownBody = own ? recordOf(*own).body : nullptr;
  b2Body* otherBody = other ? recordOf(*other).body : nullptr;
  want = want && ownBody && (other ? otherBody != nullptr : !r.connectedToBody);
  if (!want) {
    dropJoint(j);
    return;
  }
  b2Body* a = other ? otherBody : ground_;
  b2Body* b = ownBody;
  if (r.joint && (r.dirty || r.joint->GetBodyA() != a || r.joint->GetBodyB() != b)) dropJoint(j);
  if (r.joint) return;
  b2Joint* made = j.makeSimulated(*world_, *a, *b);
  // Making a joint never adds or frees a record, so r is still this joint's.
  r.dirty = false;
  if (!made) return;
  made->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
  r.joint = made;
  a->SetAwake(true);
  b->SetAwake(true);
}

}  // namespace engine
