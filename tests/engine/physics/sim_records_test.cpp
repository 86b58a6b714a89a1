#include <gtest/gtest.h>

#include "engine/physics/hinge_joint2d.hpp"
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

}  // namespace
}  // namespace physics_test
