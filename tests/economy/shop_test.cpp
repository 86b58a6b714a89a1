/*
 * Drives the coin shop through its buttons, from the home screen to the paid balance. SetUp loads
 * the Home scene on top of the purchase fixture, and openShop clicks the shop button. The tests
 * then read prices from the scene, buy through the desktop store's sheet or report a finished
 * video, and check the coins. The frames run between the steps give animations and pending work
 * time to finish.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/button_iap.hpp"
#include "economy/coins.hpp"
#include "economy/dialog_shop.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "platform/settings/settings.hpp"
#include "tests/economy/purchase_fixture.hpp"

namespace {

using economy_testing::PurchaseTest;

// The coin shop as the home screen opens it, with the start scene's own catalogue. With
// SPLASH_SCREENSHOT_DIR set the pictures are also written there, to be looked at.
class ShopTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    // The fixture's purchase controller has to go before the scene's own one takes over. The frame
    // after it lets the removal take effect, and purchaser_ must not be used until it is set again
    // below.
    engine::destroy(purchaser_->gameObject());
    frames(1);
    PrefManager::setSaleBoughted();  // no offer in the way
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Home"));
    frames(30);
    // The daily reward of a first day greets the player; it is not what these tests look at.
    while (DialogController::instance->current)
      DialogController::instance->CloseCurrentDialog();
    frames(40);
    purchaser_ = Purchaser::instance.get();
    ASSERT_NE(purchaser_, nullptr) << "the start scene's services";
    ASSERT_TRUE(purchaser_->IsInitialized());
  }

  // Returns null if the Shop object is missing or if the dialog on top is not the shop, so callers
  // assert on the result before they go on.
  DialogShop* openShop() {
    auto* shop = engine::GameObject::find("Shop");
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    shop->getComponent<engine::Button>()->click();
    frames(40);  // past the opening animation
    return dynamic_cast<DialogShop*>(DialogController::instance->current.get());
  }

  // Returns a marker text when the button or its price is missing, so the failed comparison shows
  // what was absent. Dialog_shop itself is not checked, so the shop must be open.
  static std::string priceOf(const std::string& pack) {
    auto* button = engine::GameObject::find("Dialog_shop")->findChild("Frame/" + pack + "/BtnBuy");
    if (!button) return "<no button>";
    auto* iap = button->getComponent<ButtonIAP>();
    return iap && iap->price ? iap->price->text : "<no price>";
  }

  // Capturing must succeed on every run; just the writing of the PNG depends on the environment
  // variable.
  static void capture(const std::string& file) {
    engine::Bitmap shot;
    ASSERT_TRUE(engine::Graphics::capture(shot));
    if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
      EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + file));
    }
  }
};

TEST_F(ShopTest, TheShopShowsEachPackAtTheStoresPriceAndSellsItThroughTheSheet) {
  ASSERT_NE(openShop(), nullptr);
  EXPECT_EQ(priceOf("Pack1"), "$0.99");
  EXPECT_EQ(priceOf("Pack2"), "$2.99");
  EXPECT_EQ(priceOf("Pack3"), "$4.99");
  EXPECT_EQ(priceOf("Pack4"), "$9.99");
  capture("shop.png");

  // Set before the purchase starts. With this answer the sheet is still up 30 frames later, so the
  // test can capture it and press Buy itself.
  platform::Settings::set("purchasing.desktop.answer", "taps");
  engine::GameObject::find("Dialog_shop")
      ->findChild("Frame/Pack2/BtnBuy")
      ->getComponent<engine::Button>()
      ->click();
  frames(30);
  auto* store = dynamic_cast<platform::DesktopStore*>(&platform::PurchaseService::current());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->isSheetShown());
  capture("store_sheet.png");
  engine::GameObject::find(platform::StoreOverlay::kObjectName)
      ->findChild("Sheet/Buy")
      ->getComponent<engine::Button>()
      ->click();
  settle();
  EXPECT_EQ(PrefManager::getCoin(), 3500);
  EXPECT_FALSE(store->isSheetShown());
  // The home screen's counter counts up to the new balance.
  auto* counter = engine::findObjectOfType<Coins>();
  ASSERT_NE(counter, nullptr);
  // The stored balance is already 3500 while the counter is still on its way, so both bounds are
  // strict; 30 frames later the two agree.
  EXPECT_GT(counter->shownCoins(), 0);
  EXPECT_LT(counter->shownCoins(), 3500);
  frames(30);
  EXPECT_EQ(counter->shownCoins(), 3500);
  EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::shop)) << "the shop stays";
}

TEST_F(ShopTest, TheShopsVideoPaysFourHundredCoinsForItsOwnSourceOnly) {
  ASSERT_NE(openShop(), nullptr);
  AdsControl* ads = AdsControl::Instance();
  ASSERT_NE(ads, nullptr);
  ads->onRewardVideoComplete("Win");
  EXPECT_EQ(PrefManager::getCoin(), 0);
  ads->onRewardVideoComplete("Shop");
  EXPECT_EQ(PrefManager::getCoin(), 400);

  DialogController::instance->CloseCurrentDialog();
  // Gives the closing dialog time to finish before the next report, which must leave the balance
  // at 400 and not raise it to 800.
  frames(40);
  ads->onRewardVideoComplete("Shop");
  EXPECT_EQ(PrefManager::getCoin(), 400) << "a closed shop no longer listens";
}

}  // namespace
