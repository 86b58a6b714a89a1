/*
 * Builds, restarts and takes down the shop that the purchase tests run against. SetUp() puts
 * settings, record and dialogs in place before startGame() adds the store and then the Purchaser.
 * restart() undoes the last two, reopens the record and calls startGame() again, so what survives
 * comes from the files.
 */
#include "tests/economy/purchase_fixture.hpp"

#include <memory>

#include "economy/sale_config.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/store/key_value_store.hpp"
#include "frontend/dialog_controller.hpp"
#include "platform/settings/settings.hpp"

namespace economy_testing {

void PurchaseTest::SetUp() {
  EconomyTest::SetUp();
  platform::Settings::reset();
  // Zero latency and delay let the store answer within the few frames the tests wait.
  platform::Settings::set("purchasing.desktop.init_latency", 0);
  platform::Settings::set("purchasing.desktop.answer_delay", 0);
  platform::Settings::set("purchasing.desktop.answer", "approve");
  ASSERT_TRUE(engine::KeyValueStore::main().open(playerFile()));
  engine::SceneFiles::instantiate("Dialogs/DialogController");
  ASSERT_TRUE(DialogController::instance);
  startGame();
}

void PurchaseTest::TearDown() {
  engine::KeyValueStore::main().close();
  EconomyTest::TearDown();
  platform::PurchaseService::uninstall();
  platform::Settings::reset();
}

std::vector<IAPItem> PurchaseTest::catalogue() {
  return {
      {.productID = kCoins1, .value = 1000, .productType = ProductType::Consumable},
      {.productID = "com.splashdown.game.coins2",
       .value = 3500,
       .productType = ProductType::Consumable},
      {.productID = kNoAds,
       .productID_ios = "com.splashdown.game.ios.noads",
       .productType = ProductType::NonConsumable},
  };
}

void PurchaseTest::startGame() {
  auto store = std::make_unique<platform::DesktopStore>(ledgerFile(), false);
  // The raw pointer is taken before ownership moves to the service; it is valid until the service
  // is uninstalled.
  store_ = store.get();
  platform::PurchaseService::install(std::move(store));
  auto& services = engine::createObject("Services");
  purchaser_ = services.addComponent<Purchaser>();
  // The items must be in place before the first frame, in which the Purchaser starts the store.
  purchaser_->iapItems = catalogue();
  frames(3);
}

void PurchaseTest::restart() {
  // The Purchaser goes first and gets a frame to go, while the service it listens to still exists.
  engine::destroy(purchaser_->gameObject());
  frames(1);
  purchaser_ = nullptr;
  platform::PurchaseService::uninstall();
  store_ = nullptr;
  auto& record = engine::KeyValueStore::main();
  record.close();
  ASSERT_TRUE(record.open(playerFile()));
  // The sale configuration would outlive the Purchaser within one process, which a real restart
  // does not allow.
  SaleConfig::resetForTests();
  startGame();
}

bool PurchaseTest::loadingShown() const {
  return DialogController::instance &&
         DialogController::instance->IsDialogShowing(DialogType::Loading);
}

}  // namespace economy_testing
