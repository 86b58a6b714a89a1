#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/object/game_object.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/behaviour_calls.hpp"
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

struct PhysicsWorld::Break {
  Ref<Joint2D> joint;
  float force = 0;
};

// Box2D removes joints and fixtures of a body it destroys; the components must forget them.
class PhysicsWorld::Goodbyes final : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override { PhysicsWorld::jointGone(joint); }
  void SayGoodbye(b2Fixture* fixture) override { PhysicsWorld::fixtureGone(fixture); }
};

void PhysicsWorld::jointGone(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void PhysicsWorld::fixtureGone(b2Fixture* fixture) {
  if (auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer))
    std::erase(c->fixtures_, fixture);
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
    : contacts_(std::make_unique<ContactTracker>()), goodbyes_(std::make_unique<Goodbyes>()) {
  makeWorld();
}

PhysicsWorld::~PhysicsWorld() = default;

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

void PhysicsWorld::add(Rigidbody2D& body) {
  bodies_.push_back(&body);
  indexStale_ = true;
}
void PhysicsWorld::add(Collider2D& collider) {
  colliders_.push_back(&collider);
  indexStale_ = true;
}
void PhysicsWorld::add(Joint2D& joint) {
  joints_.push_back(&joint);
  indexStale_ = true;
}

void PhysicsWorld::remove(Rigidbody2D& body) {
  dropBody(body);
  std::erase(bodies_, &body);
  indexStale_ = true;
}

void PhysicsWorld::remove(Collider2D& collider) {
  dropShapes(collider);
  std::erase(colliders_, &collider);
  indexStale_ = true;
}

void PhysicsWorld::remove(Joint2D& joint) {
  dropJoint(joint);
  std::erase(joints_, &joint);
  indexStale_ = true;
}

// --- keeping the simulation in step with the objects ----------------------------------------

bool PhysicsWorld::wanted(const Rigidbody2D& body) const {
  return body.registered_ && body.simulated_ && takesPart(body);
}

bool PhysicsWorld::wanted(const Collider2D& collider) const {
  return collider.registered_ && collider.enabled() && takesPart(collider);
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
  auto settleMass = [](Rigidbody2D* rb) {
    if (rb && rb->massDirty_) {
      rb->massDirty_ = false;
      rb->applyMass();
    }
  };
  for (std::size_t i : movedBodies_)
    settleMass(bodies_[i]);
  for (std::size_t i : movedColliders_)
    settleMass(colliders_[i]->hostRigidbody_);
  for (std::size_t i : movedJoints_)
    syncJoint(*joints_[i]);
  syncing_ = false;
  noteMatched();
}

void PhysicsWorld::syncAll() {
  if (syncing_ || world_->IsLocked()) return;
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
    if (rb->massDirty_) {
      rb->massDirty_ = false;
      rb->applyMass();
    }
    // Pushes given before the body existed act once its mass is known.
    if (rb->body_ && !rb->pending_.empty()) {
      auto pending = std::move(rb->pending_);
      rb->pending_.clear();
      for (auto& push : pending)
        rb->applyPush(push);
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
  b2BodyDef def;
  def.type = toB2(rb.bodyType_);
  def.position = engine::toB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity = engine::toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.syncedPosition_ = t.position().xy();
  rb.syncedRotation_ = t.rotation();
  rb.syncedVersion_ = t.version();
  rb.massDirty_ = true;
}

void PhysicsWorld::dropBody(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body) return;
  for (Joint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body))
      dropJoint(*j);
  for (Collider2D* c : colliders_)
    if (c->host_ == body) {
      c->fixtures_.clear();  // they go with the body
      c->host_ = nullptr;
      c->hostRigidbody_ = nullptr;
      c->shapeDirty_ = true;
    }
  wakeTouching(*body);
  // Kept so the body comes back moving as it left.
  rb.velocity_ = toVec(body->GetLinearVelocity());
  rb.angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
  rb.body_ = nullptr;
  world_->DestroyBody(body);
}

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
  if (!wanted(rb)) {
    dropBody(rb);
    return;
  }
  if (!rb.body_) {
    createBody(rb);
    return;
  }
  Transform::Placed now = rb.transform().placed();
  if (now.version == rb.syncedVersion_) return;
  rb.syncedVersion_ = now.version;
  Vec2 p = now.position;
  float r = now.rotation;
  if (p == rb.syncedPosition_ && r == rb.syncedRotation_) return;
  // Moved by hand: the body jumps there.
  rb.body_->SetTransform(engine::toB2(p), r * kDeg2Rad);
  wakeTouching(*rb.body_);
  rb.syncedPosition_ = p;
  rb.syncedRotation_ = r;
}

void PhysicsWorld::removeFixtures(Collider2D& c) {
  if (c.host_) {
    if (!c.fixtures_.empty()) wakeTouching(*c.host_);
    auto fixtures = std::move(c.fixtures_);
    c.fixtures_.clear();
    for (b2Fixture* f : fixtures)
      c.host_->DestroyFixture(f);
    if (c.hostRigidbody_) c.hostRigidbody_->massDirty_ = true;
  }
  c.host_ = nullptr;
  c.hostRigidbody_ = nullptr;
}

void PhysicsWorld::dropShapes(Collider2D& c) {
  removeFixtures(c);
  if (c.ownBody_) {
    wakeTouching(*c.ownBody_);
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  c.shapeDirty_ = true;
}

void PhysicsWorld::makeOwnBody(Collider2D& c) {
  Transform& t = c.transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = engine::toB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  c.ownBody_ = world_->CreateBody(&def);
  c.syncedPosition_ = t.position().xy();
  c.syncedRotation_ = t.rotation();
  c.shapeDirty_ = true;
}

void PhysicsWorld::syncCollider(Collider2D& c) {
  if (!wanted(c)) {
    dropShapes(c);
    return;
  }
  Rigidbody2D* rb =
      c.foundBody_.get([&] { return c.gameObject().getComponentInParent<Rigidbody2D>(); });
  std::uint64_t version = c.transform().version();
  bool moved = version != c.syncedVersion_;
  b2Body* target = nullptr;
  if (rb) {
    if (!rb->body_) {
      // Its body is not simulated, so neither is the collider.
      dropShapes(c);
      return;
    }
    if (c.ownBody_) dropShapes(c);
    target = rb->body_;
  } else {
    if (c.host_ && c.host_ != c.ownBody_) removeFixtures(c);
    Transform& t = c.transform();
    if (!c.ownBody_) {
      makeOwnBody(c);
    } else if (moved &&
               (t.position().xy() != c.syncedPosition_ || t.rotation() != c.syncedRotation_)) {
      c.syncedPosition_ = t.position().xy();
      c.syncedRotation_ = t.rotation();
      c.ownBody_->SetTransform(engine::toB2(c.syncedPosition_), c.syncedRotation_ * kDeg2Rad);
      wakeTouching(*c.ownBody_);
    }
    target = c.ownBody_;
  }
  // Unmoved since the shapes were placed: the placement cannot have changed either.
  if (c.host_ == target && !c.shapeDirty_ && !moved) return;
  c.syncedVersion_ = version;
  const GameObject* bodyObject = rb ? &rb->gameObject() : nullptr;
  if (c.host_ == target && !c.shapeDirty_ && placementIs(c.gameObject(), bodyObject, c.placement_))
    return;
  std::vector<float> placement = placementOf(c.gameObject(), bodyObject);
  removeFixtures(c);
  ShapePlacement where = rb ? ShapePlacement::relative(c.transform(), rb->transform())
                            : ShapePlacement::own(c.transform());
  std::vector<ColliderShape> shapes;
  c.shapes(shapes);
  PhysicsMaterial2D material = c.effectiveMaterial();
  c.fixtures_ = buildFixtures(*target, shapes, where, material, c.isTrigger_,
                              reinterpret_cast<uintptr_t>(&c), c.gameObject().path());
  c.host_ = target;
  c.hostRigidbody_ = rb;
  c.placement_ = std::move(placement);
  c.shapeDirty_ = false;
  if (rb) rb->massDirty_ = true;
}

void PhysicsWorld::dropJoint(Joint2D& j) {
  if (!j.joint_) return;
  b2Joint* joint = j.joint_;
  j.joint_ = nullptr;
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  world_->DestroyJoint(joint);
}

void PhysicsWorld::syncJoint(Joint2D& j) {
  Rigidbody2D* own = j.ownBody_.get([&] { return j.gameObject().getComponent<Rigidbody2D>(); });
  Rigidbody2D* other = j.connectedBody_.get();
  if (other && other->isDestroying()) other = nullptr;
  if (other) j.connectedToBody_ = true;
  bool want = j.registered_ && !j.broken_ && j.enabled() && takesPart(j);
  if (want && !own && !j.warned_) {
    j.warned_ = true;
    Log::warning("physics", "joint on '" + j.gameObject().path() +
                                "' has no Rigidbody2D on its object; it does nothing");
  }
  if (want && other == own) {
    if (!j.warned_) {
      j.warned_ = true;
      Log::warning("physics",
                   "joint on '" + j.gameObject().path() + "' is connected to its own body");
    }
    want = false;
  }
  want = want && own && own->body_ && (other ? other->body_ != nullptr : !j.connectedToBody_);
  if (!want) {
    dropJoint(j);
    return;
  }
  b2Body* a = other ? other->body_ : ground_;
  b2Body* b = own->body_;
  if (j.joint_ && (j.dirty_ || j.joint_->GetBodyA() != a || j.joint_->GetBodyB() != b))
    dropJoint(j);
  if (j.joint_) return;
  b2Joint* made = j.create(*world_, *a, *b);
  j.dirty_ = false;
  if (!made) return;
  made->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
  j.joint_ = made;
  a->SetAwake(true);
  b->SetAwake(true);
}

void PhysicsWorld::materialChanged(Rigidbody2D& body) {
  for (Collider2D* c : colliders_)
    if (c->hostRigidbody_ == &body) c->refreshMaterial();
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::writeBack() {
  index();
  // Parents first, so a parent's move never shifts a child that was already placed.
  for (std::size_t i = 0; i < byDepth_.size(); ++i) {
    Rigidbody2D* rb = byDepth_[i];
    if (!rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
    // Asleep and untouched since its pose was last written: the pose written would be the same.
    if (!rb->body_->IsAwake() && rb->transform().version() == rb->syncedVersion_) continue;
    Vec2 p = toVec(rb->body_->GetPosition());
    float r = rb->body_->GetAngle() * kRad2Deg;
    Transform& t = rb->transform();
    Transform::Placed placed = t.worldPose(p, r);
    rb->syncedVersion_ = placed.version;
    rb->syncedPosition_ = placed.position;
    rb->syncedRotation_ = placed.rotation;
  }
}

void PhysicsWorld::checkJointBreaks(float dt) {
  float invDt = 1.0f / dt;
  lastInvDt_ = invDt;
  for (Joint2D* j : joints_) {
    // Most joints never break; their reaction is worked out only when asked.
    if (!j->joint_ || (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_))) continue;
    float magnitude = j->joint_->GetReactionForce(invDt).Length();
    bool twisted = !std::isinf(j->breakTorque_) &&
                   std::abs(j->joint_->GetReactionTorque(invDt)) > j->breakTorque_;
    if (magnitude > j->breakForce_ || twisted) {
      dropJoint(*j);
      j->broken_ = true;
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
  followed_.takeChanged(moved_);
  checkJointBreaks(dt);
  contacts_->deliver();
  deliverJointBreaks();
}

// --- queries -------------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::overlapPoint(Vec2 point, bool hitTriggers) {
  sync();
  struct Query final : b2QueryCallback {
    b2Vec2 at;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* fixture) override {
      if (!fixture->TestPoint(at)) return true;
      auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      if (c && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
      return true;
    }
  } query;
  query.at = engine::toB2(point);
  b2AABB box;
  box.lowerBound = query.at - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = query.at + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> hits;
  for (Collider2D* c : query.hits)
    if (wanted(*c) && (hitTriggers || !c->isTrigger_)) hits.push_back(c);
  // The broad phase's order depends on its tree; a fixed rule makes the answer stable.
  std::sort(hits.begin(), hits.end(), [](Collider2D* x, Collider2D* y) {
    float zx = x->transform().position().z, zy = y->transform().position().z;
    if (zx != zy) return zx < zy;
    return x->instanceId() > y->instanceId();
  });
  return hits;
}

Collider2D* PhysicsWorld::castTarget(b2Fixture& fixture, bool hitTriggers) const {
  // Triggers are sensors: the cheap test first, the collider's own after.
  if (!hitTriggers && fixture.IsSensor()) return nullptr;
  auto* c = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
  if (!c || !wanted(*c) || (!hitTriggers && c->isTrigger())) return nullptr;
  return c;
}

std::optional<RaycastHit2D> PhysicsWorld::linecast(Vec2 from, Vec2 to, bool hitTriggers) {
  sync();
  if ((to - from).sqrLength() < 1e-12f) return std::nullopt;
  struct Cast final : b2RayCastCallback {
    PhysicsWorld* world = nullptr;
    bool triggers = false;
    std::optional<RaycastHit2D> best;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D* c = world->castTarget(*fixture, triggers);
      if (!c) return -1;  // ignore it
      best = RaycastHit2D{c, toVec(point), toVec(normal), fraction};
      return fraction;  // only nearer hits from now on
    }
  } cast;
  cast.world = this;
  cast.triggers = hitTriggers;
  world_->RayCast(&cast, toB2(from), toB2(to));
  return cast.best;
}

void PhysicsWorld::gatherArea(Vec2 min, Vec2 max, bool hitTriggers, AreaCasts& into) {
  sync();
  into.candidates_.clear();
  into.min_ = min;
  into.max_ = max;
  into.triggers_ = hitTriggers;
  into.changes_ = changes_;
  into.revision_ = HierarchyRevision::current();
  // The broad phase itself, not QueryAABB: a chain's pieces are one fixture, told apart by
  // their child index.
  struct Gather {
    PhysicsWorld& world;
    const b2BroadPhase& broadPhase;
    AreaCasts& into;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      Collider2D* collider = world.castTarget(*proxy->fixture, into.triggers_);
      if (!collider) return true;
      const b2AABB& box = broadPhase.GetFatAABB(proxyId);
      into.candidates_.push_back({proxy->fixture, proxy->childIndex, collider,
                                  toVec(box.lowerBound), toVec(box.upperBound)});
      return true;
    }
  };
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  Gather gather{*this, broadPhase, into};
  b2AABB area;
  area.lowerBound = toB2(min);
  area.upperBound = toB2(max);
  broadPhase.Query(&gather, area);

  constexpr int n = AreaCasts::kCells;
  into.cellSize_ = {std::max((max.x - min.x) / n, 1e-6f), std::max((max.y - min.y) / n, 1e-6f)};
  into.cellStart_.assign(n * n + 1, 0);
  auto eachCell = [&](const AreaCasts::Candidate& candidate, auto&& visit) {
    int x0, y0, x1, y1;
    into.cellRange(candidate.min, candidate.max, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        visit(static_cast<std::size_t>(y * n + x));
  };
  for (const auto& candidate : into.candidates_)
    eachCell(candidate, [&](std::size_t cell) { ++into.cellStart_[cell + 1]; });
  for (std::size_t c = 1; c < into.cellStart_.size(); ++c)
    into.cellStart_[c] += into.cellStart_[c - 1];
  into.cellMembers_.assign(into.cellStart_.back(), 0);
  std::vector<std::uint32_t>& filled = into.cellFill_;
  filled.assign(into.cellStart_.begin(), into.cellStart_.end() - 1);
  for (std::uint32_t i = 0; i < into.candidates_.size(); ++i)
    eachCell(into.candidates_[i], [&](std::size_t cell) { into.cellMembers_[filled[cell]++] = i; });
}

void PhysicsWorld::AreaCasts::cellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1,
                                        int& y1) const {
  // Clamped first, so the cut towards zero is the floor and never out of range; a position
  // that is not a number (an endless area) counts as the first cell.
  auto cell = [](float v, float origin, float size) {
    float c = (v - origin) / size;
    if (!(c >= 0)) return 0;
    return static_cast<int>(std::min(c, kCells - 1.0f));
  };
  x0 = cell(lo.x, min_.x, cellSize_.x);
  x1 = cell(hi.x, min_.x, cellSize_.x);
  y0 = cell(lo.y, min_.y, cellSize_.y);
  y1 = cell(hi.y, min_.y, cellSize_.y);
}

std::optional<RaycastHit2D> PhysicsWorld::AreaCasts::linecast(Vec2 from, Vec2 to) const {
  Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)};
  Vec2 hi{std::max(from.x, to.x), std::max(from.y, to.y)};
  PhysicsWorld& world = PhysicsWorld::instance();
  // Written so that a point that is not a number counts as outside.
  bool inside = lo.x >= min_.x && lo.y >= min_.y && hi.x <= max_.x && hi.y <= max_.y;
  if (!inside || changes_ != world.changes_ || revision_ != HierarchyRevision::current())
    return world.linecast(from, to, triggers_);
  if ((to - from).sqrLength() < 1e-12f) return std::nullopt;
  // As Box2D's own cast: each hit shortens the segment, so only nearer hits follow, and the
  // point is worked out from the fraction the same way.
  b2RayCastInput input;
  input.p1 = toB2(from);
  input.p2 = toB2(to);
  input.maxFraction = 1;
  std::optional<RaycastHit2D> best;
  int x0, y0, x1, y1;
  cellRange(lo, hi, x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      auto cell = static_cast<std::size_t>(y * kCells + x);
      // A candidate in several of these cells is tried again; it answers the same.
      for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Candidate& candidate = candidates_[cellMembers_[k]];
        if (hi.x < candidate.min.x || hi.y < candidate.min.y || lo.x > candidate.max.x ||
            lo.y > candidate.max.y)
          continue;
        b2RayCastOutput out;
        if (!candidate.fixture->RayCast(&out, input, candidate.child)) continue;
        float fraction = out.fraction;
        b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        best = RaycastHit2D{candidate.collider, toVec(point), toVec(out.normal), fraction};
        input.maxFraction = fraction;
      }
    }
  return best;
}

// --- reset ---------------------------------------------------------------------------------

void PhysicsWorld::forgetSimulation() {
  matchedRevision_ = 0;
  indexStale_ = true;
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->pending_.clear();
  }
  for (Collider2D* c : colliders_) {
    c->host_ = c->ownBody_ = nullptr;
    c->hostRigidbody_ = nullptr;
    c->fixtures_.clear();
    c->shapeDirty_ = true;
  }
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->dirty_ = true;
  }
  contacts_->clear();
  breaks_.clear();
}

void PhysicsWorld::reset() {
  forgetSimulation();
  world_.reset();
  ++changes_;
  lastInvDt_ = 0;
  gravity_ = {0, -9.81f};
  queriesHitTriggers = true;
  makeWorld();
}

}  // namespace engine
