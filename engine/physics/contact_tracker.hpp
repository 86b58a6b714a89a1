#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/collider2d.hpp"

namespace engine {

// Turns Box2D's per-shape contacts into per-collider-pair events. A pair is touching while
// any of its shape contacts touches; enter, stay and exit are decided after each step, so a
// shape rebuilt between steps (a collider resized) does not look like leaving and coming back.
class ContactTracker final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  // Works out the events of the last step and delivers them to the behaviours.
  void deliver();
  void clear() {
    pairs_.clear();
    awaitingImpulses_ = false;
    changed_ = true;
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

  Pair* find(b2Contact* contact, bool create);
  void capture(Pair& pair, b2Contact* contact, const b2ContactImpulse* impulse);
  static void deliver(const Event& event, bool toA);
  static std::uint16_t listenersOf(Collider2D& collider);
  static std::uint16_t hookOf(Kind kind);

  std::map<Key, Pair> pairs_;
  bool awaitingImpulses_ = false;
  // Whether the next walk over the pairs can find anything: a contact began or ended, a
  // trigger pair with a stay listener touches, or the scenes changed (a collider freed, a
  // listener added) since the last walk.
  bool changed_ = true;
  bool triggersTouch_ = false;
  std::uint64_t walkedRevision_ = 0;
};

}  // namespace engine
