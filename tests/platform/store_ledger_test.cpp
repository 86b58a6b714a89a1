/*
 * Checks the ledger that records store transactions with their product, type and state, either in
 * a database file or in memory. Data flows from record and setState into the file and comes back
 * through withState, owns and find, usually from a second ledger opened on the same path. A ledger
 * that was never opened, or whose file cannot be used, keeps working in memory.
 */
#include "platform/purchasing/store_ledger.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::ProductType;
using platform::StoreLedger;
using State = StoreLedger::State;

class StoreLedgerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = testing_support::freshTestFolder("store-ledger");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    EngineTest::TearDown();
  }
  std::filesystem::path file() const { return dir_ / "store.db"; }
  std::filesystem::path dir_;
};

TEST_F(StoreLedgerTest, TransactionsAndTheirStatesAreReadBackInOrder) {
  std::string paid, owned;
  {
    StoreLedger ledger;
    ASSERT_TRUE(ledger.open(file()));
    paid = ledger.record("coins", ProductType::Consumable, State::Paid);
    owned = ledger.record("noads", ProductType::NonConsumable, State::Paid);
    ledger.setState(owned, State::Finished);
  }
  StoreLedger ledger;
  ASSERT_TRUE(ledger.open(file()));
  ASSERT_EQ(ledger.withState(State::Paid).size(), 1u);
  EXPECT_EQ(ledger.withState(State::Paid)[0].transactionID, paid);
  EXPECT_EQ(ledger.withState(State::Paid)[0].productID, "coins");
  ASSERT_EQ(ledger.withState(State::Finished).size(), 1u);
  EXPECT_EQ(ledger.withState(State::Finished)[0].type, ProductType::NonConsumable);
  EXPECT_TRUE(ledger.owns("noads"));
  EXPECT_FALSE(ledger.owns("coins")) << "a consumable is never owned";
}

// The game remembers the transactions it granted: a ledger lost, or kept in memory only,
// must never hand out an identifier it handed out before.
TEST_F(StoreLedgerTest, IdentifiersAreNotRepeatedByAFreshLedger) {
  std::set<std::string> seen;
  for (int run = 0; run < 3; ++run) {
    // open is not called, so each of the three ledgers starts with no knowledge of the earlier
    // ones. Numbering from one in each would repeat identifiers.
    StoreLedger memoryOnly;
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(
          seen.insert(memoryOnly.record("coins", ProductType::Consumable, State::Paid)).second);
  }
}

TEST_F(StoreLedgerTest, AFileThatIsNoDatabaseLeavesTheLedgerInMemory) {
  std::ofstream(file()) << "not a database, not even close";
  testing_support::LogCapture log;
  StoreLedger ledger;
  // A failed open is not fatal: the ledger says it is not on disk, logs that once it falls back,
  // and must still record and find transactions.
  EXPECT_FALSE(ledger.open(file()));
  EXPECT_FALSE(ledger.isOnDisk());
  EXPECT_TRUE(log.contains("kept in memory")) << log.joined();
  std::string id = ledger.record("coins", ProductType::Consumable, State::Paid);
  EXPECT_TRUE(ledger.find(id));
}

// Identifiers are data, never SQL.
TEST_F(StoreLedgerTest, AProductNameWithQuotesIsStoredAsItIs) {
  // Pasted into a statement, the quote would end the string literal and the rest would be read as
  // SQL. Reading the same name back from the reopened file shows that it was kept as plain data.
  const std::string name = "x'); DROP TABLE transactions; --";
  {
    StoreLedger ledger;
    ASSERT_TRUE(ledger.open(file()));
    ledger.record(name, ProductType::Consumable, State::Paid);
  }
  StoreLedger ledger;
  ASSERT_TRUE(ledger.open(file()));
  ASSERT_EQ(ledger.withState(State::Paid).size(), 1u);
  EXPECT_EQ(ledger.withState(State::Paid)[0].productID, name);
}

}  // namespace
