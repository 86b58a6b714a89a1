#include "engine/physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/behaviour_calls.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {
Collider2D* colliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
}  // namespace

ContactTracker::Pairs::iterator ContactTracker::find(b2Contact* contact, bool create) {
  Collider2D* ca = colliderOf(contact->GetFixtureA());
  Collider2D* cb = colliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return pairs_.end();
  if (ca->instanceId() > cb->instanceId()) std::swap(ca, cb);
  Key key{ca->instanceId(), cb->instanceId()};
  auto it = pairs_.find(key);
  if (it != pairs_.end() || !create) return it;
  it = pairs_.emplace(key, Pair{}).first;
  it->second.a = ca;
  it->second.b = cb;
  return it;
}

void ContactTracker::capture(Pair& pair, b2Contact* contact, const b2ContactImpulse* impulse) {
  const b2Manifold* manifold = contact->GetManifold();
  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  // Box2D's normal points from fixture A to fixture B; ours from pair.a to pair.b.
  bool flipped = colliderOf(contact->GetFixtureA()) != pair.a.get();
  Vec2 normal = toVec(world.normal) * (flipped ? -1.0f : 1.0f);
  auto count = static_cast<std::size_t>(std::min(manifold->pointCount, b2_maxManifoldPoints));
  // A step may report a contact more than once (continuous collision); keep the hardest hit.
  bool again = pair.points.size() == count;
  pair.points.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto& p = pair.points[i];
    float before = p.normalImpulse;
    p.point = toVec(world.points[i]);
    p.normal = normal;
    p.separation = world.separations[i];
    p.normalImpulse = impulse ? impulse->normalImpulses[i] : manifold->points[i].normalImpulse;
    p.tangentImpulse = impulse ? impulse->tangentImpulses[i] : manifold->points[i].tangentImpulse;
    if (again) p.normalImpulse = std::max(p.normalImpulse, before);
  }
}

void ContactTracker::BeginContact(b2Contact* contact) {
  auto it = find(contact, true);
  if (it == pairs_.end()) return;
  Pair* pair = &it->second;
  if (pair->touching == 0) {
    pair->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    bool flipped = colliderOf(contact->GetFixtureA()) != pair->a.get();
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    Vec2 rel = toVec(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
    pair->relativeVelocity = flipped ? -rel : rel;
    if (!pair->trigger && !pair->reported) capture(*pair, contact, nullptr);
  }
  if (!pair->trigger && !pair->reported) awaiting_.push_back(contact);
  ++pair->touching;
  pair->began = true;
  dirty_.push_back(it->first);
}

void ContactTracker::EndContact(b2Contact* contact) {
  auto it = find(contact, false);
  if (it != pairs_.end() && it->second.touching > 0) {
    --it->second.touching;
    dirty_.push_back(it->first);
  }
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // Called for every touching contact in every step; only the few of new pairs want the
  // impulses, and they are known from BeginContact.
  if (awaiting_.empty() ||
      std::find(awaiting_.begin(), awaiting_.end(), contact) == awaiting_.end())
    return;
  auto it = find(contact, false);
  if (it != pairs_.end() && !it->second.reported && !it->second.trigger)
    capture(it->second, contact, impulse);
}

std::uint16_t ContactTracker::listenersOf(Collider2D& c) {
  auto hooks = [&] { return Behaviour::hooksOn(c.gameObject()); };
  ColliderRecord* record = colliders_.find(c.simHandle());
  return record ? record->listeners.get(hooks) : hooks();
}

std::uint16_t ContactTracker::hookOf(Kind kind) {
  switch (kind) {
    case Kind::TriggerEnter:
      return Behaviour::kTriggerEnter;
    case Kind::TriggerStay:
      return Behaviour::kTriggerStay;
    case Kind::TriggerExit:
      return Behaviour::kTriggerExit;
    case Kind::CollisionEnter:
      return Behaviour::kCollisionEnter;
    case Kind::CollisionExit:
      return Behaviour::kCollisionExit;
  }
  return Behaviour::kAllHooks;
}

ContactTracker::Pairs::iterator ContactTracker::visit(Pairs::iterator it,
                                                      std::vector<Event>& events) {
  // A pair whose objects have no behaviour for the event makes none; every other event is
  // exactly as it would be.
  auto add = [this, &events](Kind kind, const Pair& p) {
    if (!((listenersOf(*p.a) | listenersOf(*p.b)) & hookOf(kind))) return;
    events.push_back(Event{kind, p.a, p.b, p.points, p.relativeVelocity});
  };
  Pair& p = it->second;
  bool began = p.began;
  p.began = false;
  // A freed collider has nobody left to tell about it.
  if (!p.a || !p.b) return pairs_.erase(it);
  Kind enter = p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
  Kind exit = p.trigger ? Kind::TriggerExit : Kind::CollisionExit;
  if (p.touching > 0) {
    // Only a touching trigger that somebody hears staying needs the walk every step.
    if (p.trigger && ((listenersOf(*p.a) | listenersOf(*p.b)) & Behaviour::kTriggerStay))
      triggersTouch_ = true;
    if (!p.reported) {
      add(enter, p);
      p.reported = true;
    } else if (p.trigger) {
      add(Kind::TriggerStay, p);
    }
    return std::next(it);
  }
  if (p.reported) {
    p.points.clear();
    add(exit, p);
  } else if (began) {
    // Touched and parted within one step: still a hit worth reporting.
    add(enter, p);
    p.points.clear();
    add(exit, p);
  }
  return pairs_.erase(it);
}

void ContactTracker::deliver() {
  bool everything = triggersTouch_ || walkedRevision_ != HierarchyRevision::current();
  // Resting contacts alone make no events: most steps end here.
  if (!everything && dirty_.empty()) return;
  // Events first, call-backs after: a call-back may change the world and with it this map.
  // Either way the events come in the order of the pairs.
  std::vector<Event> events;
  if (everything) {
    triggersTouch_ = false;
    walkedRevision_ = HierarchyRevision::current();
    for (auto it = pairs_.begin(); it != pairs_.end();)
      it = visit(it, events);
  } else {
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    for (const Key& key : dirty_)
      if (auto it = pairs_.find(key); it != pairs_.end()) visit(it, events);
  }
  dirty_.clear();
  // Every pair left is reported now, so none wants impulses until the next BeginContact.
  awaiting_.clear();
  for (const Event& e : events) {
    deliver(e, true);
    deliver(e, false);
  }
}

void ContactTracker::deliver(const Event& e, bool toA) {
  Collider2D* self = (toA ? e.a : e.b).get();
  Collider2D* other = (toA ? e.b : e.a).get();
  if (!self || !other) return;
  Ref<Collider2D> otherRef(other);
  GameObject& receiver = self->gameObject();
  switch (e.kind) {
    case Kind::TriggerEnter:
      callBehaviours(receiver, [&](Behaviour& b) {
        if (otherRef) b.onTriggerEnter2D(*otherRef);
      });
      return;
    case Kind::TriggerStay:
      callBehaviours(receiver, [&](Behaviour& b) {
        if (otherRef) b.onTriggerStay2D(*otherRef);
      });
      return;
    case Kind::TriggerExit:
      callBehaviours(receiver, [&](Behaviour& b) {
        if (otherRef) b.onTriggerExit2D(*otherRef);
      });
      return;
    case Kind::CollisionEnter:
    case Kind::CollisionExit:
      break;
  }
  Collision2D collision;
  collision.collider = other;
  collision.otherCollider = self;
  collision.rigidbody = other->attachedRigidbody();
  collision.otherRigidbody = self->attachedRigidbody();
  // Stored as seen from a; the receiver wants the normal pointing at itself.
  float towardSelf = toA ? -1.0f : 1.0f;
  collision.relativeVelocity = e.relativeVelocity * (toA ? 1.0f : -1.0f);
  collision.contacts = e.points;
  for (auto& p : collision.contacts)
    p.normal = p.normal * towardSelf;
  bool enter = e.kind == Kind::CollisionEnter;
  callBehaviours(receiver, [&](Behaviour& b) {
    if (enter)
      b.onCollisionEnter2D(collision);
    else
      b.onCollisionExit2D(collision);
  });
}

}  // namespace engine
