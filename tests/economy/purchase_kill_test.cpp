/*
 * Runs a purchase in a forked child that kills itself at a chosen moment, then continues in the
 * parent over the files the child left. buyAndDieAt() notes the coins found on disk before it
 * starts the game again, so the tests can tell what the child had saved from what the new start
 * added. A further restart then shows that nothing is granted twice.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/pref_manager.hpp"
#include "engine/object/game_object.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/economy/purchase_fixture.hpp"

namespace {

using economy_testing::kCoins1;
using economy_testing::PurchaseTest;
using platform::StoreLedger;

// The game is killed (SIGKILL: no destructor, no flush) at a point of a coin pack's purchase;
// the next start must grant the pack exactly once.
class PurchaseKillTest : public PurchaseTest {
 protected:
  // At PaymentTaken the ledger holds the payment but the record has no coins; at GrantCommitted
  // the coins are saved but the store has not been told.
  enum class KillPoint { PaymentTaken, GrantCommitted };

  void buyAndDieAt(KillPoint point) {
    // The child opens the files itself: a database connection must not cross a fork.
    engine::destroy(purchaser_->gameObject());
    frames(1);
    platform::PurchaseService::uninstall();
    engine::KeyValueStore::main().close();

    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by signal or _exit, so it never returns into the test runner. Codes 3, 4
    // and 5 tell which step went wrong.
    if (child == 0) {
      if (!engine::KeyValueStore::main().open(playerFile())) _exit(3);
      startGame();
      if (!purchaser_->IsInitialized()) _exit(4);
      if (point == KillPoint::PaymentTaken) {
        store_->onPaymentRecorded = [](const std::string&) { kill(getpid(), SIGKILL); };
      } else {
        // Set after the start, so commits made while starting cannot trigger the kill.
        engine::KeyValueStore::main().setCommitObserver([] { kill(getpid(), SIGKILL); });
      }
      purchaser_->BuyProductIDFrom(kCoins1, "shop", {});
      settle();
      _exit(5);  // never reached: the kill came first
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(engine::KeyValueStore::main().open(playerFile()));
    // Has to be read before startGame(), which lets the store deliver the open payment.
    coinsAtTheKill = PrefManager::getCoin();
    startGame();
  }

  // Stays at -1 if buyAndDieAt() gives up early, since a failed ASSERT leaves that method but not
  // the test.
  int coinsAtTheKill = -1;
};

TEST_F(PurchaseKillTest, KilledAfterThePaymentBeforeTheGrantTheNextStartGrantsItOnce) {
  buyAndDieAt(KillPoint::PaymentTaken);
  EXPECT_EQ(coinsAtTheKill, 0);
  EXPECT_EQ(PrefManager::getCoin(), 1000);
  ASSERT_EQ(store_->ledger().withState(StoreLedger::State::Finished).size(), 1u);
  EXPECT_TRUE(store_->ledger().withState(StoreLedger::State::Paid).empty());
  restart();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 1000);
}

TEST_F(PurchaseKillTest, KilledAfterTheGrantBeforeTheStoreHeardTheNextStartGrantsNothingMore) {
  buyAndDieAt(KillPoint::GrantCommitted);
  EXPECT_EQ(coinsAtTheKill, 1000) << "the grant was on disk";
  EXPECT_EQ(PrefManager::getCoin(), 1000);
  EXPECT_TRUE(store_->ledger().withState(StoreLedger::State::Paid).empty());
  restart();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 1000);
}

}  // namespace
