#include <gtest/gtest.h>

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
  EXPECT_EQ(records.find(SimHandle{}), nullptr);
  EXPECT_EQ(records.find(SimHandle{99, 1}), nullptr);
}

using JointRecordTest = PhysicsTest;

TEST_F(JointRecordTest, AJointsRecordEndsWithItAndIsNotTakenOverByTheNextJoint) {
  Rigidbody2D& a = box({0, 0}, "A");
  auto* hinge = a.gameObject().addComponent<HingeJoint2D>();
  SimHandle handle = hinge->simHandle();
  ASSERT_TRUE(handle);
  PhysicsWorld::instance().sync();
  ASSERT_NE(PhysicsWorld::instance().jointRecord(handle), nullptr);
  EXPECT_TRUE(hinge->isSimulated());

  destroy(*hinge);
  frames(1);
  EXPECT_EQ(PhysicsWorld::instance().jointRecord(handle), nullptr);

  Rigidbody2D& b = box({3, 0}, "B");
  auto* next = b.gameObject().addComponent<HingeJoint2D>();
  PhysicsWorld::instance().sync();
  EXPECT_TRUE(next->isSimulated());
  EXPECT_NE(next->simHandle(), handle);
  EXPECT_EQ(PhysicsWorld::instance().jointRecord(handle), nullptr);
}

using BodyRecordTest = PhysicsTest;

TEST_F(BodyRecordTest, ABodysRecordEndsWithItAndIsNotTakenOverByTheNextBody) {
  Rigidbody2D& a = box({0, 0}, "A");
  SimHandle handle = a.simHandle();
  ASSERT_TRUE(handle);
  PhysicsWorld::instance().sync();
  const BodyRecord* record = PhysicsWorld::instance().bodyRecord(handle);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->component, &a);
  EXPECT_TRUE(a.hasBody());

  destroy(a.gameObject());
  frames(1);
  EXPECT_EQ(PhysicsWorld::instance().bodyRecord(handle), nullptr);

  Rigidbody2D& b = box({3, 0}, "B");
  PhysicsWorld::instance().sync();
  EXPECT_TRUE(b.hasBody());
  EXPECT_NE(b.simHandle(), handle);
  EXPECT_EQ(PhysicsWorld::instance().bodyRecord(handle), nullptr);
}

TEST_F(BodyRecordTest, ABodyTakenOutOfTheSimulationComesBackMovingAsItLeft) {
  Physics2D::gravity({0, 0});
  Rigidbody2D& rb = box({0, 0});
  rb.velocity({2, 1});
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
  EXPECT_NEAR(rb.velocity().y, 4, 1e-4f);
  EXPECT_NEAR(rb.angularVelocity(), 45, 1e-3f);
}

}  // namespace
}  // namespace physics_test
