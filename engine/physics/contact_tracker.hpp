#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_records.hpp"

namespace engine {

// Turns Box2D's per-shape contacts into per-collider-pair events. A pair is touching while
// any of its shape contacts touches; enter, stay and exit are decided after each step, so a
// shape rebuilt between steps (a collider resized) does not look like leaving and coming back.
class ContactTracker final : public b2ContactListener {
 public:
  // The colliders' records, where the tracker keeps which touch hooks each object listens to.
  explicit ContactTracker(SimRecords<ColliderRecord>& colliders) : colliders_(colliders) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  // Works out the events of the last step and delivers them to the behaviours.
  void deliver();
  void clear() {
    pairs_.clear();
    dirty_.clear();
    awaiting_.clear();
    walkedRevision_ = 0;  // the next walk looks at everything
  }
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Ref<Collider2D> a;  // the older collider
    Ref<Collider2D> b;
    int touching = 0;
    bool reported = false;  // enter was delivered
    bool began = false;     // touched during the last step
    bool trigger = false;
    // Seen from a: the normal points from a to b, velocity is b's relative to a's.
    std::vector<ContactPoint2D> points;
    Vec2 relativeVelocity{};
  };
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    Kind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    std::vector<ContactPoint2D> points;
    Vec2 relativeVelocity{};
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;

  using Pairs = std::map<Key, Pair>;

  Pairs::iterator find(b2Contact* contact, bool create);
  void capture(Pair& pair, b2Contact* contact, const b2ContactImpulse* impulse);
  // Adds the pair's events and returns the pair after it (this one is erased once it ended).
  Pairs::iterator visit(Pairs::iterator it, std::vector<Event>& events);
  static void deliver(const Event& event, bool toA);
  std::uint16_t listenersOf(Collider2D& collider);
  static std::uint16_t hookOf(Kind kind);

  SimRecords<ColliderRecord>& colliders_;
  Pairs pairs_;
  // Pairs whose contacts began or ended since the last walk. Only they can have news, unless
  // a trigger pair with a stay listener touches or the scenes changed (a collider freed, a
  // listener added): then every pair is looked at.
  std::vector<Key> dirty_;
  bool triggersTouch_ = false;
  std::uint64_t walkedRevision_ = 0;
  // Contacts of pairs not yet reported; the solver's impulses are kept for them alone.
  std::vector<b2Contact*> awaiting_;
};

}  // namespace engine
