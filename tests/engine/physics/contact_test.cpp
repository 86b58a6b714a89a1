/*
 * Checks which trigger and collision callbacks reach each side of a pair, when they come and what
 * they carry. The tests place colliders with the fixture's helpers, attach a log or a small
 * behaviour that reacts, let time pass, and compare the recorded events. Several of them move,
 * resize, deactivate or destroy an object while a pair touches, to show which of these end the
 * contact. A log has to be attached before the contact if it is to hear the enter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider2d.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

// Folds the run of stays into one entry, so the log reads as a story.
std::vector<std::string> withoutRepeats(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  // Only equal neighbours fold together: enter, stay, enter keeps both enters, so a second entry
  // into the zone would still show.
  for (auto& e : events)
    if (out.empty() || out.back() != e) out.push_back(e);
  return out;
}

TEST_F(ContactTest, TriggerEnterStayExitInOrderOnBothSides) {
  GameObject& zone = ground({0, 0}, {4, 1}, "Zone");
  zone.getComponent<BoxCollider2D>()->isTrigger(true);
  auto* zoneLog = zone.addComponent<EventLog>();
  Rigidbody2D& rb = ball({0, 3});
  auto* ballLog = rb.gameObject().addComponent<EventLog>();
  seconds(3);  // falls through the zone and out below it

  EXPECT_EQ(withoutRepeats(zoneLog->events),
            (std::vector<std::string>{"enter:Ball", "stay:Ball", "exit:Ball"}));
  EXPECT_EQ(withoutRepeats(ballLog->events),
            (std::vector<std::string>{"enter:Zone", "stay:Zone", "exit:Zone"}));
  // Folding would hide an enter or exit reported twice in a row, so the raw events are counted as
  // well.
  EXPECT_EQ(zoneLog->count("enter:Ball"), 1);
  EXPECT_EQ(zoneLog->count("exit:Ball"), 1);
  EXPECT_GT(zoneLog->count("stay:Ball"), 2);
  EXPECT_LT(rb.transform().position().y, -1) << "a trigger does not stop anything";
}

// Hears a trigger's enter and exit, not its stay.
class EnterExitLog : public Behaviour {
 public:
  std::vector<std::string> events;
  void onTriggerEnter2D(Collider2D& other) override {
    events.push_back("enter:" + other.gameObject().name());
  }
  void onTriggerExit2D(Collider2D& other) override {
    events.push_back("exit:" + other.gameObject().name());
  }
};

TEST_F(ContactTest, StaysStartWhenAStayListenerJoinsATouchingTrigger) {
  GameObject& zone = ground({0, 0}, {4, 4}, "Zone");
  zone.getComponent<BoxCollider2D>()->isTrigger(true);
  auto* quiet = zone.addComponent<EnterExitLog>();
  Rigidbody2D& rb = box({0, 0}, "Box");
  rb.gravityScale(0);  // rests inside the zone
  seconds(0.5f);
  EXPECT_EQ(quiet->events, (std::vector<std::string>{"enter:Box"}));

  // The pair has been touching for half a second with nobody listening for stays. A listener
  // joining on the other side must switch them on for a pair that already exists.
  auto* late = rb.gameObject().addComponent<EventLog>();
  seconds(0.5f);
  EXPECT_GT(late->count("stay:Zone"), 10) << "a listener that came later hears every step";
  EXPECT_EQ(late->count("enter:Zone"), 0) << "the enter was before it came";

  // The zone ends at y = 2, so this is well outside and the overlap ends by the jump alone.
  rb.transform().position(Vec2{0, 10});
  seconds(0.2f);
  EXPECT_EQ(quiet->events, (std::vector<std::string>{"enter:Box", "exit:Box"}));
  EXPECT_EQ(late->count("exit:Zone"), 1);
}

TEST_F(ContactTest, CollisionEnterCarriesContactPointNormalAndImpulse) {
  ground({0, 0}, {20, 1}, "Ground");
  Rigidbody2D& rb = ball({0, 3}, 0.25f);
  auto* ballLog = rb.gameObject().addComponent<EventLog>();
  auto* floorLog = GameObject::find("Ground")->addComponent<EventLog>();
  seconds(2);

  ASSERT_EQ(ballLog->count("hit:Ground"), 1);
  ASSERT_EQ(floorLog->count("hit:Ball"), 1);
  const Collision2D& onBall = ballLog->hits.front();
  ASSERT_GE(onBall.contactCount(), 1u);
  const ContactPoint2D& p = onBall.getContact(0);
  // The ball falls 2.25 units: it lands at about 6.6 units per second, and stops dead.
  EXPECT_NEAR(p.normalImpulse, 6.6f, 0.7f);
  EXPECT_NEAR(p.normal.x, 0, 1e-3f);
  EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "the normal points at the receiver";
  // The ground is 1 high and centred at 0, so its top, where they touch, is at 0.5.
  EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
  EXPECT_NEAR(onBall.relativeVelocity.y, 6.6f, 0.7f) << "the ground comes up at the ball";
  // For the receiver, otherRigidbody is its own body and rigidbody the one it met, which is empty
  // here because the ground has none.
  EXPECT_EQ(onBall.otherRigidbody.get(), &rb);
  EXPECT_EQ(onBall.rigidbody.get(), nullptr);
  // The other side gets the same contact with the normal turned round, again pointing at its
  // receiver.
  EXPECT_NEAR(floorLog->hits.front().getContact(0).normal.y, -1, 1e-3f);

  rb.transform().position(Vec2{0, 2});  // lifted away by hand
  // Long enough to notice the parting, but too short to land again: the fall of 1.25 units takes
  // about half a second.
  frames(3);
  EXPECT_EQ(ballLog->count("part:Ground"), 1);
  EXPECT_EQ(floorLog->count("part:Ball"), 1);

  // Landing again from lower down makes a new pair with its own, softer hit.
  seconds(2);
  ASSERT_EQ(ballLog->count("hit:Ground"), 2);
  const Collision2D& again = ballLog->hits.back();
  ASSERT_GE(again.contactCount(), 1u);
  // From 2 down to 0.75 is a fall of 1.25 units: sqrt(2 * 9.81 * 1.25) = 4.95.
  EXPECT_NEAR(again.getContact(0).normalImpulse, 5.0f, 0.7f);
  EXPECT_NEAR(again.getContact(0).normal.y, 1, 1e-3f);
}

// Breaks like a glass pane: destroys its object on a hard hit.
class Fragile : public Behaviour {
 public:
  void onCollisionEnter2D(const Collision2D& c) override {
    // Runs while the contact is still being delivered; destroy only marks the object, and freeing
    // waits for the end of the frame.
    if (c.getContact(0).normalImpulse >= 1) destroy(gameObject());
  }
};

// Takes the other object out of play as soon as it is touched.
class Remover : public Behaviour {
 public:
  // Switches the other object off from inside the callback, while the pair that caused the call is
  // still being reported.
  void onTriggerEnter2D(Collider2D& other) override { other.gameObject().setActive(false); }
};

TEST_F(ContactTest, ARestingPairIsQuietUntilItParts) {
  ground({0, 0}, {20, 1}, "Ground");
  Rigidbody2D& rb = box({0, 1}, "Box");
  auto* log = rb.gameObject().addComponent<EventLog>();
  seconds(3);  // lands and comes to rest
  // The whole list is compared, so a pair that flickered between touching and parting while at
  // rest would show up as extra entries.
  ASSERT_EQ(log->events, (std::vector<std::string>{"hit:Ground"}));
  rb.transform().position(Vec2{0, 4});
  // In 0.2 seconds the box falls only about 0.2 units from its new height, so it is still in the
  // air when the log is read.
  seconds(0.2f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"hit:Ground", "part:Ground"}));
  seconds(2);  // and lands again
  EXPECT_EQ(log->count("hit:Ground"), 2);
}

TEST_F(ContactTest, CallBacksMayDestroyAndDeactivateObjects) {
  GameObject& pane = ground({0, 0}, {4, 0.2f}, "Pane");
  pane.addComponent<Fragile>();
  Rigidbody2D& rb = ball({0, 2});
  seconds(2);
  EXPECT_EQ(GameObject::find("Pane"), nullptr) << "the pane broke";
  // On an unbroken pane the ball would rest above y = 0.1, so a height below -1 means that nothing
  // held it.
  EXPECT_LT(rb.transform().position().y, -1) << "and the ball fell through";

  GameObject& zone = ground({10, 0}, {2, 2}, "Zone");
  zone.getComponent<BoxCollider2D>()->isTrigger(true);
  zone.addComponent<Remover>();
  Rigidbody2D& other = ball({10, 2}, 0.25f, "Other");
  seconds(1);
  EXPECT_FALSE(other.gameObject().activeSelf());
  float y = other.transform().position().y;
  seconds(0.5f);
  // Compared exactly, because a body out of play should not be moved at all.
  EXPECT_EQ(other.transform().position().y, y);
}

TEST_F(ContactTest, ResizingATouchingColliderDoesNotReenter) {
  GameObject& floor = ground({0, 0}, {4, 1}, "Floor");
  Rigidbody2D& rb = box({0, 1.2f});
  auto* log = rb.gameObject().addComponent<EventLog>();
  seconds(1);
  ASSERT_EQ(log->count("hit:Floor"), 1);
  // Shrinks the floor from 4 to 3 units wide, which still reaches under the box at x = 0. The
  // shape changes but the contact goes on, so neither a new hit nor a parting may be reported.
  floor.getComponent<BoxCollider2D>()->size({3, 1});
  seconds(0.5f);
  EXPECT_EQ(log->count("hit:Floor"), 1);
  EXPECT_EQ(log->count("part:Floor"), 0);
  // The floor's top at 0.5 plus half the box's height of 1 gives 1: the box neither sank in nor
  // was thrown up by the change.
  EXPECT_NEAR(rb.transform().position().y, 1, 0.05f);
}

TEST_F(ContactTest, DeactivatingAnOverlappingObjectEndsTheTrigger) {
  GameObject& zone = ground({0, 0}, {4, 4}, "Zone");
  zone.getComponent<BoxCollider2D>()->isTrigger(true);
  auto* zoneLog = zone.addComponent<EventLog>();
  Rigidbody2D& rb = box({0, 0});
  rb.gravityScale(0);
  seconds(0.5f);
  ASSERT_EQ(zoneLog->count("enter:Box"), 1);
  // The box has not moved, so the exit has to come from the deactivation alone, and it must reach
  // the zone, which is still active.
  rb.gameObject().setActive(false);
  seconds(0.5f);
  EXPECT_EQ(zoneLog->count("exit:Box"), 1);
  rb.gameObject().setActive(true);
  seconds(0.5f);
  EXPECT_EQ(zoneLog->count("enter:Box"), 2) << "coming back counts as entering again";
}

}  // namespace
}  // namespace physics_test
