/*
 * Checks that simulation records live and end with the components they belong to, and that a
 * handle to an ended record finds nothing. The first test works on the bare record store with
 * plain integers; the others go through components, taking a handle from each and asking the
 * physics world for its record after a sync or some frames. The later tests follow what survives
 * when a body goes: a collider left standing without its body, and a body's motion while it is out
 * of the simulation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sim_records.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

TEST(SimRecordsTest, AHandleKeptPastItsRecordFindsNothingEvenWhenTheSlotIsReused) {
  SimRecords<int> records;
  SimHandle first = records.make();
  *records.find(first) = 7;
  records.free(first);
  EXPECT_EQ(records.find(first), nullptr);

  SimHandle second = records.make();
  EXPECT_EQ(second.index, first.index);  // the slot is reused...
  EXPECT_NE(second, first);              // ...under a new generation
  ASSERT_NE(records.find(second), nullptr);
  EXPECT_EQ(*records.find(second), 0);  // made fresh, not the old record's value
  EXPECT_EQ(records.find(first), nullptr);

  records.free(first);  // freeing through a stale handle leaves the new record alone
  EXPECT_NE(records.find(second), nullptr);
  EXPECT_EQ(records.size(), 1u);
  // Neither a default handle nor an index past the end of the store may match a record.
  EXPECT_EQ(records.find(SimHandle{}), nullptr);
  EXPECT_EQ(records.find(SimHandle{99, 1}), nullptr);
}

using ComponentRecordTest = PhysicsTest;

// Each kind of physics component: how one is added to a dynamic box, whether the world holds
// a record for a handle, and whether the component is simulated.
struct RecordCase {
  const char* kind;
  std::function<Component*(GameObject&)> add;
  std::function<SimHandle(Component&)> handle;
  std::function<bool(SimHandle)> found;
  std::function<bool(Component&)> simulated;
};

// The box already brings a body and a collider, so those two cases fetch theirs, while the joint
// has to be added. The handle and simulated functions cast without a check, so each may only be
// given the component its own add returned.
std::vector<RecordCase> recordCases() {
  auto& world = PhysicsWorld::instance();
  return {
      {"body", [](GameObject& o) { return o.getComponent<Rigidbody2D>(); },
       [](Component& c) { return static_cast<Rigidbody2D&>(c).simHandle(); },
       [&world](SimHandle h) { return world.bodyRecord(h) != nullptr; },
       [](Component& c) { return static_cast<Rigidbody2D&>(c).hasBody(); }},
      {"collider", [](GameObject& o) { return o.getComponent<BoxCollider2D>(); },
       [](Component& c) { return static_cast<Collider2D&>(c).simHandle(); },
       [&world](SimHandle h) { return world.colliderRecord(h) != nullptr; },
       [](Component& c) { return static_cast<Collider2D&>(c).isSimulated(); }},
      {"joint", [](GameObject& o) { return o.addComponent<HingeJoint2D>(); },
       [](Component& c) { return static_cast<Joint2D&>(c).simHandle(); },
       [&world](SimHandle h) { return world.jointRecord(h) != nullptr; },
       [](Component& c) { return static_cast<Joint2D&>(c).isSimulated(); }},
  };
}

TEST_F(ComponentRecordTest, ARecordEndsWithItsComponentAndIsNotTakenOverByTheNextOne) {
  for (const RecordCase& kind : recordCases()) {
    SCOPED_TRACE(kind.kind);
    Component* first = kind.add(box({0, 0}, "A").gameObject());
    SimHandle handle = kind.handle(*first);
    ASSERT_TRUE(handle);
    // The sync puts the component into the simulation without running a frame, so nothing has
    // moved yet when it is checked.
    PhysicsWorld::instance().sync();
    EXPECT_TRUE(kind.found(handle));
    EXPECT_TRUE(kind.simulated(*first));

    destroy(*first);
    frames(1);
    EXPECT_FALSE(kind.found(handle));

    // Only the component of A was destroyed, so B is placed 3 away from what is left of A. The new
    // component may land in the freed slot, hence the check that its handle still differs.
    Component* next = kind.add(box({3, 0}, "B").gameObject());
    PhysicsWorld::instance().sync();
    EXPECT_TRUE(kind.simulated(*next));
    EXPECT_NE(kind.handle(*next), handle);
    EXPECT_FALSE(kind.found(handle));
  }
}

TEST_F(ComponentRecordTest, AColliderWhoseBodyIsDestroyedStandsFixedOnItsOwnBody) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& rb = box({0, 0});
  rb.velocity({5, 0});
  auto* collider = rb.gameObject().getComponent<BoxCollider2D>();
  frames(3);
  const ColliderRecord* record = PhysicsWorld::instance().colliderRecord(collider->simHandle());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->hostBody, rb.simHandle());

  destroy(rb);
  frames(3);
  // Looked up again by handle, since the pointer fetched before the destroy may no longer be
  // valid.
  record = PhysicsWorld::instance().colliderRecord(collider->simHandle());
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->hostBody);  // no handle to the body's ended record is kept
  ASSERT_NE(record->ownBody, nullptr);
  EXPECT_EQ(record->host, record->ownBody);
  EXPECT_TRUE(collider->isSimulated());
  // Taken after the body is gone: the collider had been moving at 5 units a second and must now
  // stay exactly here.
  Vec2 at = collider->transform().position().xy();
  frames(3);
  EXPECT_EQ(collider->transform().position().xy(), at);
  EXPECT_TRUE(collider->OverlapPoint(at));
}

using BodyRecordTest = PhysicsTest;

TEST_F(BodyRecordTest, ABodyTakenOutOfTheSimulationComesBackMovingAsItLeft) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& rb = box({0, 0});
  rb.velocity({2, 1});
  // Without drag or gravity nothing changes the motion during the frames, so the values set here
  // can be compared directly later on.
  rb.angularDrag(0);
  rb.angularVelocity(45);
  frames(3);
  ASSERT_TRUE(rb.hasBody());
  rb.simulated(false);
  frames(1);
  EXPECT_FALSE(rb.hasBody());
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4f);  // the component keeps what the body had
  EXPECT_NEAR(rb.angularVelocity(), 45, 1e-3f);
  rb.AddForce({0, 3}, ForceMode2D::Impulse);  // waits for the body
  rb.simulated(true);
  frames(1);
  ASSERT_TRUE(rb.hasBody());
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4f);
  // The 1 it left with plus the impulse of 3, which adds 3 at a mass of 1, gives 4.
  EXPECT_NEAR(rb.velocity().y, 4, 1e-4f);
  EXPECT_NEAR(rb.angularVelocity(), 45, 1e-3f);
}

}  // namespace
}  // namespace physics_test
