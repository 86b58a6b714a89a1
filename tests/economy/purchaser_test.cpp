/*
 * Takes the Purchaser through whole purchases against the desktop store and checks coins, hints,
 * ads, dialogs, handlers, log and ledger afterwards. A purchase call returns at once with whether
 * the request was accepted; the outcome reaches the handler some frames later, which is why
 * settle() stands between a purchase and most checks. The store's ledger and the player's record
 * are separate files, and many tests put them in a certain state and call restart() to see what
 * the next start makes of it. Settings steer the store's answers.
 */
#include "economy/purchaser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ads/ad_networks_manager.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/dialog_sale.hpp"
#include "economy/sale_config.hpp"
#include "engine/object/game_object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_controller.hpp"
#include "platform/settings/settings.hpp"
#include "tests/economy/purchase_fixture.hpp"

namespace {

using economy_testing::kCoins1;
using economy_testing::kNoAds;
using economy_testing::kSale;
using economy_testing::PurchaseTest;
using economy_testing::ResultRecorder;
using platform::StoreLedger;
using testing_support::LogCapture;

// Counts coin messages, so a test can tell one announcement from several.
struct CoinUpdates {
  int heard = 0;
  void onCoins() { ++heard; }
};

TEST_F(PurchaseTest, TheStoreAnswersInitialisationWithTheCatalogueAndItsPrices) {
  ASSERT_TRUE(purchaser_->IsInitialized());
  // The controller is a static member reached without the instance, and it is used here after
  // IsInitialized() has been confirmed.
  const platform::Product* pack = Purchaser::m_StoreController->productWithID(kCoins1);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->availableToPurchase);
  EXPECT_EQ(pack->localizedPriceString, "$0.99");
  // The sale product joined the catalogue before the store heard of it.
  const platform::Product* sale = Purchaser::m_StoreController->productWithID(kSale);
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->localizedPriceString, "$4.99");
  EXPECT_EQ(sale->definition.storeIds.at(platform::kAppleAppStore), "com.splashdown.game.ios.sale");
}

TEST_F(PurchaseTest, ACoinPackAddsItsValueAndTheCountersHearOfIt) {
  CoinUpdates updates;
  auto listener = engine::Delegate<void()>::bind(&updates, &CoinUpdates::onCoins);
  // The listener points at a local object and is therefore unsubscribed as soon as the purchase
  // has settled.
  MessageManager::instance().Subscribe(MessageManager::Event::COIN_UPDATE, listener);
  ResultRecorder result;
  LogCapture log;
  // True means the request went to the store. The coins and the handler's answer come during
  // settle(), so the loading dialog can be observed in between.
  ASSERT_TRUE(purchaser_->BuyProductIDFrom(kCoins1, "shop", result.handler()));
  EXPECT_TRUE(loadingShown()) << "the loading dialog covers the store's work";
  settle();
  MessageManager::instance().Unsubscribe(MessageManager::Event::COIN_UPDATE, listener);
  EXPECT_EQ(PrefManager::getCoin(), 1000);
  EXPECT_EQ(updates.heard, 1);
  EXPECT_EQ(result.answers, std::vector<bool>{true});
  EXPECT_FALSE(loadingShown());
  EXPECT_TRUE(log.contains("### updateCoin 1000")) << log.joined();
  EXPECT_TRUE(log.contains("ProcessPurchase: PASS. Product: 'com.splashdown.game.coins1'"));
  // A transaction leaves the Paid state when the game completes it. One left there would be
  // delivered again at the next start.
  EXPECT_TRUE(store_->ledger().withState(StoreLedger::State::Paid).empty());
  ASSERT_EQ(store_->ledger().withState(StoreLedger::State::Finished).size(), 1u);

  // A consumable can be bought again, and is not handed out again at the next start.
  ASSERT_TRUE(purchaser_->BuyProductIDFrom(kCoins1, "shop", {}));
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 2000);
  // The two finished transactions lie in the ledger at this start, so a repeated grant would raise
  // the 2000.
  restart();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 2000);
}

TEST_F(PurchaseTest, RemoveAdsSwitchesTheBannerAndInterstitialsOffForGood) {
  auto& ads = engine::createObject("Ads").addComponent<AdsControl>()->gameObject();
  (void)ads;
  ASSERT_FALSE(AdsControl::isAdsRemoved());
  // The settings dialog's button is a buy button of the remove-ads product.
  DialogController::instance->ShowDialog(DialogType::setting, DialogShow::OVER_CURRENT, "click");
  frames(2);
  auto* button = engine::GameObject::find("BtnRemoveAds");
  ASSERT_NE(button, nullptr);
  LogCapture log;
  button->getComponent<engine::Button>()->click();
  settle();
  EXPECT_TRUE(log.contains("BuyProductIDFrom com.splashdown.game.noads setting")) << log.joined();
  EXPECT_TRUE(log.contains("### buy noads com.splashdown.game.noads")) << log.joined();
  EXPECT_TRUE(AdsControl::isAdsRemoved());
  // The default of 1 stands for a missing key, so reading 0 proves the purchase wrote the value.
  EXPECT_EQ(engine::KeyValueStore::main().getInt("VANTRO_ADS_ENABLED", 1), 0);
  EXPECT_EQ(PrefManager::getCoin(), 0) << "remove-ads brings no coins";

  restart();
  EXPECT_TRUE(AdsControl::isAdsRemoved()) << "kept in the player's record";
  // What the ads layer reads before every banner and interstitial.
  EXPECT_FALSE(AdNetworksManager::AdsEnabledInStore(AdNetworksManager::kAdsEnabledKey));
  // The store knows it is owned: a second purchase is refused, the player pays once.
  ResultRecorder again;
  // The request itself is accepted, hence true; the refusal arrives through the handler.
  ASSERT_TRUE(purchaser_->BuyProductID(kNoAds, again.handler()));
  settle();
  EXPECT_EQ(again.answers, std::vector<bool>{false});
}

TEST_F(PurchaseTest, TheSaleGrantsItsCoinsAndHintsOnceAndIsMarkedBought) {
  auto& templates = DialogController::instance->baseDialogs;
  // Grows the template list until the sale's index is valid. Taking the larger of both sizes means
  // existing entries are never cut off.
  templates.resize(std::max<std::size_t>(templates.size(), kDialogTypeCount));
  templates[static_cast<std::size_t>(DialogType::sale)] = {"Dialogs/sale"};
  DialogController::instance->ShowDialog(DialogType::sale, DialogShow::REPLACE_CURRENT, "");
  frames(2);
  auto* buy = engine::GameObject::find("BtnBuy");
  ASSERT_NE(buy, nullptr);
  buy->getComponent<engine::Button>()->click();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 5000);
  // A new player has 3 hints, as the restore test below shows, and the sale adds 5.
  EXPECT_EQ(PrefManager::getHintCount(), 3 + 5);
  EXPECT_TRUE(PrefManager::isSaleBoughted());
  EXPECT_TRUE(AdsControl::isAdsRemoved()) << "every non-consumable removes ads";
  EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::sale));

  // The store hands the owned offer out again at every start: nothing more is granted.
  LogCapture log;
  restart();
  settle();
  // Proves that the store did deliver the sale again, so the unchanged balance below comes from
  // the game declining to grant it twice.
  EXPECT_TRUE(log.contains("ProcessPurchase: PASS. Product: 'com.splashdown.game.sale'"))
      << log.joined();
  EXPECT_EQ(PrefManager::getCoin(), 5000);
  EXPECT_EQ(PrefManager::getHintCount(), 3 + 5);
}

TEST_F(PurchaseTest, ARestoredNonConsumableRemovesAdsAndGrantsNothingElse) {
  // Bought on another device: this record never heard of it.
  store_->ledger().record(kSale, ProductType::NonConsumable, StoreLedger::State::Finished);
  // The ledger now lists the sale as owned while the record has no trace of it. The next start
  // delivers it as a restored purchase, which must not bring the 5000 coins and 5 hints of a
  // bought one.
  restart();
  settle();
  EXPECT_TRUE(AdsControl::isAdsRemoved());
  EXPECT_EQ(PrefManager::getCoin(), 0);
  EXPECT_EQ(PrefManager::getHintCount(), 3);
  EXPECT_TRUE(PrefManager::isSaleBoughted()) << "an offer already owned is not shown again";
}

TEST_F(PurchaseTest, CancelAndFailureCloseTheLoadingDialogAndAnswerFalse) {
  // Pairs the answer set for the store with the failure reason expected in the log.
  struct Case {
    const char* answer;
    const char* reason;
  };
  for (auto [answer, reason] : {Case{"cancel", "UserCancelled"}, Case{"fail", "PaymentDeclined"}}) {
    SCOPED_TRACE(answer);
    // Takes effect on the running store, with no restart between the two cases.
    platform::Settings::set("purchasing.desktop.answer", answer);
    ResultRecorder result;
    LogCapture log;
    // Even a purchase that will be cancelled or declined is accepted first, so the loading dialog
    // does open and has to be closed by the failure.
    ASSERT_TRUE(purchaser_->BuyProductIDFrom(kCoins1, "shop", result.handler()));
    EXPECT_TRUE(loadingShown());
    settle();
    EXPECT_EQ(result.answers, std::vector<bool>{false});
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(store_->isSheetShown());
    EXPECT_TRUE(log.contains(std::string("OnPurchaseFailed: FAIL. Product: "
                                         "'com.splashdown.game.coins1', PurchaseFailureReason: ") +
                             reason))
        << log.joined();
    EXPECT_EQ(PrefManager::getCoin(), 0);
    // No payment may be left in the ledger, or the next start would grant a pack nobody paid for.
    EXPECT_TRUE(store_->ledger().withState(StoreLedger::State::Paid).empty());
  }
  // The reason of a failure is a setting too.
  platform::Settings::set("purchasing.desktop.answer", "fail");
  // Replaces the PaymentDeclined reason seen in the loop above.
  platform::Settings::set("purchasing.desktop.fail_reason", "SignatureInvalid");
  LogCapture log;
  purchaser_->BuyProductID(kCoins1, {});
  settle();
  EXPECT_TRUE(log.contains("PurchaseFailureReason: SignatureInvalid")) << log.joined();
}

// A refused purchase answers its caller false at once and leaves nothing for the next one.
TEST_F(PurchaseTest, APurchaseBeforeInitialisationIsRefusedAndLeavesNoHandlerBehind) {
  // Ten seconds are far longer than the few frames restart() runs, so the Purchaser is still
  // waiting for the store when the purchases are tried.
  platform::Settings::set("purchasing.desktop.init_latency", 10);
  restart();
  ASSERT_FALSE(purchaser_->IsInitialized());
  ResultRecorder early;
  LogCapture log;
  EXPECT_FALSE(purchaser_->BuyProductIDFrom(kCoins1, "shop", early.handler()));
  EXPECT_TRUE(log.contains("### Purchaser not inited!")) << log.joined();
  // The answer is there without settle(): a refusal calls the handler before the method returns.
  EXPECT_EQ(early.answers, std::vector<bool>{false});
  EXPECT_FALSE(loadingShown());
  EXPECT_FALSE(purchaser_->BuyProductID("com.unknown.product", early.handler()));

  // Passes the ten seconds of latency, after which the store is ready.
  engine::Runtime::runFor(11);
  ASSERT_TRUE(purchaser_->IsInitialized());
  // Refused for another reason than before: the store is ready now, but the product is not in its
  // catalogue.
  EXPECT_FALSE(purchaser_->BuyProductID("com.unknown.product", early.handler()));
  EXPECT_TRUE(log.contains("BuyProductID: FAIL. Not purchasing product")) << log.joined();
  EXPECT_EQ(early.answers, (std::vector<bool>{false, false, false}));

  ResultRecorder later;
  ASSERT_TRUE(purchaser_->BuyProductID(kCoins1, later.handler()));
  settle();
  EXPECT_EQ(later.answers, std::vector<bool>{true});
  // Had a refused call left its handler stored, the successful purchase would have reached it as a
  // fourth answer.
  EXPECT_EQ(early.answers.size(), 3u) << "the refused purchases' handler is not called again";
}

TEST_F(PurchaseTest, AProductUnknownToTheCatalogueCompletesWithoutEffect) {
  // A paid transaction for a product the catalogue does not list, as a pack withdrawn from sale
  // would leave behind.
  store_->ledger().record("com.splashdown.game.retired", ProductType::Consumable,
                          StoreLedger::State::Paid);
  // Half a second leaves time to open the loading dialog before the store delivers, so the test
  // can see the delivery close it.
  platform::Settings::set("purchasing.desktop.init_latency", 0.5f);
  LogCapture log;
  restart();
  Purchaser::showLoading();  // as if a purchase were under way when it arrives
  frames(2);
  ASSERT_TRUE(loadingShown());
  engine::Runtime::runFor(1);
  EXPECT_TRUE(log.contains("'com.splashdown.game.retired' is not in the catalogue"))
      << log.joined();
  EXPECT_EQ(PrefManager::getCoin(), 0);
  EXPECT_FALSE(loadingShown());
  // Although nothing is granted, the transaction must be completed; otherwise the store would
  // offer it at every start.
  EXPECT_TRUE(store_->ledger().withState(StoreLedger::State::Paid).empty()) << "completed";
}

TEST_F(PurchaseTest, APaidPackTheGameNeverProcessedIsGrantedAtTheNextStartOnce) {
  // Writes the payment straight into the ledger, which is the state after a stop between payment
  // and grant.
  store_->ledger().record(kCoins1, ProductType::Consumable, StoreLedger::State::Paid);
  restart();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 1000) << "granted without a player's action";
  // The first start granted the pack and finished the transaction, so this one finds nothing open.
  restart();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 1000);
}

TEST_F(PurchaseTest, AGrantThatReachedTheRecordIsNotRepeatedWhenTheStoreDeliversAgain) {
  // The grant is committed, then the game stops before the store hears "complete".
  std::string id =
      store_->ledger().record(kCoins1, ProductType::Consumable, StoreLedger::State::Paid);
  // The mark is kept in the player's record under a key made from the transaction id. With it set,
  // a new delivery of that transaction must not add coins.
  engine::KeyValueStore::main().setInt(Purchaser::grantedKey(id), 1);
  // The balance the first grant would have left; a second grant would show as 2000.
  PrefManager::setCoin(1000);
  restart();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 1000);
  // Skipping the grant is not skipping the completion: the store must still hear that the
  // transaction is done.
  EXPECT_EQ(store_->ledger().find(id)->state, StoreLedger::State::Finished);
}

// The store's ledger is lost (deleted, or unreadable): its next transactions are new ones and
// are granted, whatever the player's record remembers of earlier ones.
TEST_F(PurchaseTest, APurchaseAfterTheStoresLedgerWasLostIsStillGranted) {
  ASSERT_TRUE(purchaser_->BuyProductID(kCoins1, {}));
  settle();
  ASSERT_EQ(PrefManager::getCoin(), 1000);
  // Done by hand instead of with restart(), because the ledger has to be deleted between stop and
  // start. The player's record stays open and keeps its marks of earlier grants.
  engine::destroy(purchaser_->gameObject());
  frames(1);
  // Releases the store, and with it the ledger, before the files are removed.
  platform::PurchaseService::uninstall();
  // The database may have a write-ahead log and a shared-memory file beside it. Leaving them could
  // bring back old entries, so all three names are removed.
  for (const char* end : {"", "-wal", "-shm"})
    std::filesystem::remove(ledgerFile().string() + end);
  startGame();
  ASSERT_TRUE(purchaser_->BuyProductID(kCoins1, {}));
  settle();
  // 1000 from before the loss and 1000 after it. A new transaction whose id matched an old mark
  // would be taken for granted already and leave 1000.
  EXPECT_EQ(PrefManager::getCoin(), 2000);
}

TEST_F(PurchaseTest, APendingPaymentClosesTheLoadingDialogAndIsGrantedWhenItClears) {
  platform::Settings::set("purchasing.desktop.answer", "pending");
  // Two seconds are longer than the six frames of settle(), so the first checks see the payment
  // still open.
  platform::Settings::set("purchasing.desktop.pending_clears_after", 2);
  ResultRecorder result;
  ASSERT_TRUE(purchaser_->BuyProductIDFrom(kCoins1, "shop", result.handler()));
  settle();
  EXPECT_FALSE(loadingShown()) << "back from the store's screen";
  EXPECT_EQ(PrefManager::getCoin(), 0);
  // Pending is neither success nor failure, so the handler is kept and not called until the
  // payment clears.
  EXPECT_TRUE(result.answers.empty());
  // Passes the two seconds, after which coins and answer arrive together without another request.
  engine::Runtime::runFor(2.5f);
  EXPECT_EQ(PrefManager::getCoin(), 1000);
  EXPECT_EQ(result.answers, std::vector<bool>{true});
}

TEST_F(PurchaseTest, ReturningFromTheBackgroundClosesALoadingDialogLeftBehind) {
  // Opened with no purchase behind it, so no store answer will come to close it.
  Purchaser::showLoading();
  frames(1);
  ASSERT_TRUE(loadingShown());
  engine::Runtime::applicationPause(true);
  EXPECT_TRUE(loadingShown());
  // Coming back closes the dialog, while going to the background left it open.
  engine::Runtime::applicationPause(false);
  EXPECT_FALSE(loadingShown());
}

TEST_F(PurchaseTest, TheSheetWaitsForATapOnBuyOrCancel) {
  platform::Settings::set("purchasing.desktop.answer", "taps");
  ResultRecorder result;
  ASSERT_TRUE(purchaser_->BuyProductID(kCoins1, result.handler()));
  // With this setting no time limit answers for the player: after 30 frames the sheet must still
  // be up.
  frames(30);
  ASSERT_TRUE(store_->isSheetShown());
  auto* sheet = engine::GameObject::find(platform::StoreOverlay::kObjectName);
  ASSERT_NE(sheet, nullptr);
  auto* product = sheet->findChild("Sheet/Product");
  auto* price = sheet->findChild("Sheet/Price");
  ASSERT_TRUE(product && price);
  EXPECT_EQ(product->getComponent<engine::Text>()->text, "1,000 Coins");
  EXPECT_EQ(price->getComponent<engine::Text>()->text, "$0.99");
  // A second purchase while the sheet is up is refused by the store.
  ResultRecorder second;
  purchaser_->BuyProductID(kNoAds, second.handler());
  // Cancels the first purchase, whose sheet is the one still shown.
  sheet->findChild("Sheet/Cancel")->getComponent<engine::Button>()->click();
  settle();
  EXPECT_FALSE(store_->isSheetShown());
  EXPECT_EQ(PrefManager::getCoin(), 0);

  ASSERT_TRUE(purchaser_->BuyProductID(kCoins1, result.handler()));
  // Gives the sheet of the new purchase time to appear before its button is looked up.
  frames(2);
  engine::GameObject::find(platform::StoreOverlay::kObjectName)
      ->findChild("Sheet/Buy")
      ->getComponent<engine::Button>()
      ->click();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 1000);
}

TEST_F(PurchaseTest, TheChinaChannelNeitherStartsTheStoreNorBuys) {
  ChannelController::channel = ChannelController::CHANNEL_CHINA;
  // The channel has to be set before the new Purchaser starts. Latency is zero here, so a store
  // that had been started would be ready by now.
  restart();
  EXPECT_FALSE(purchaser_->IsInitialized());
  ResultRecorder result;
  EXPECT_FALSE(purchaser_->BuyProductIDFrom(kCoins1, "shop", result.handler()));
  EXPECT_EQ(result.answers, std::vector<bool>{false});
  EXPECT_FALSE(loadingShown());
}

TEST_F(PurchaseTest, RestoreIsOnlyOfferedWhereTheStoreSupportsIt) {
  LogCapture log;
  // The refusal shows in the log, which names the platform the game runs on.
  purchaser_->RestorePurchases();
  EXPECT_TRUE(
      log.contains("RestorePurchases FAIL. Not supported on this platform. Current = "
                   "LinuxPlayer"))
      << log.joined();
}

// Counts what the game asks of a purchase service that never answers.
class SilentService : public platform::PurchaseService {
 public:
  // Counts the calls to Initialize. As the listener is never answered, the Purchaser stays in the
  // state between asking the store and being ready, where a second request could slip in.
  int initializations = 0;
  // Ids are appended and never cleared, so a second initialisation would show here as well.
  std::vector<std::string> registered;
  void Initialize(platform::StoreListener&,
                  const platform::ConfigurationBuilder& builder) override {
    ++initializations;
    for (const auto& p : builder.products())
      registered.push_back(p.id);
  }
  // Nothing to undo, since Initialize does not keep the listener.
  void detach(platform::StoreListener&) override {}
  std::string platformName() const override { return "Silent"; }
};

TEST_F(PurchaseTest, ASecondInitWhileInitialisingStartsNoSecondOne) {
  auto service = std::make_unique<SilentService>();
  // Kept for the checks at the end, because install() takes over the ownership.
  SilentService* silent = service.get();
  // The start is written out here because startGame() would install the desktop store instead of
  // the silent one.
  engine::destroy(purchaser_->gameObject());
  frames(1);
  platform::PurchaseService::install(std::move(service));
  // Makes the sale configuration start afresh, so that its product has to join the new Purchaser's
  // catalogue again.
  SaleConfig::resetForTests();
  purchaser_ = engine::createObject("Services").addComponent<Purchaser>();
  purchaser_->iapItems = catalogue();
  frames(1);  // its first frame starts the store
  purchaser_->init();
  SaleConfig::Instance()->updatePurchase();  // the loading scene asks again
  EXPECT_EQ(silent->initializations, 1);
  // Three catalogue items and the sale make 4; more would mean that products were registered
  // twice.
  ASSERT_EQ(silent->registered.size(), 4u);
  EXPECT_EQ(silent->registered.back(), kSale) << "the sale product is registered the first time";
}

}  // namespace
