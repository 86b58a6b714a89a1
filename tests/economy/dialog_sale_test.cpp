/*
 * Checks the sale dialog from its text formatting to the end of a purchase. The two formatting
 * functions are tested alone; the other tests load the dialog controller and a purchaser, open the
 * sale and read its labels or feed it a purchase result. The offer comes from SaleConfig by the
 * player's language, so an overlay or language change is made before the dialog opens. Granting
 * and closing are separate steps: SaleConfig stores the goods, and the dialog then reacts to the
 * answer.
 */
#include "economy/dialog_sale.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/pref_manager.hpp"
#include "economy/purchaser.hpp"
#include "economy/sale_config.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace {

using economy_testing::EconomyTest;
using testing_support::LogCapture;

TEST(DialogSaleTextTest, CoinsAreWrittenInThousandsFromOneThousandOn) {
  struct Case {
    int coins;
    const char* shown;
  };
  // From 1000 on the rest is cut off, not rounded: 1500 gives "1k" and 12999 gives "12k", while
  // 999 is written in full.
  for (auto [coins, shown] : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1k"}, Case{1500, "1k"},
                              Case{5000, "5k"}, Case{12999, "12k"}}) {
    EXPECT_EQ(DialogSale::coinText(coins), shown) << coins;
  }
}

TEST(DialogSaleTextTest, PricesAreDollarsInTheShortestFloatText) {
  struct Case {
    float amount;
    const char* shown;
  };
  // Trailing zeros are dropped, so 5.0 becomes "$5" and 19.5 keeps one decimal. The float nearest
  // to 4.99 must still read "4.99" and not show its binary error.
  for (auto [amount, shown] : {Case{4.99f, "$4.99"}, Case{9.99f, "$9.99"}, Case{5.0f, "$5"},
                               Case{0.99f, "$0.99"}, Case{19.5f, "$19.5"}}) {
    EXPECT_EQ(DialogSale::dollarText(amount), shown) << amount;
  }
}

class DialogSaleTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    engine::SceneFiles::instantiate("Dialogs/DialogController");
    ASSERT_TRUE(DialogController::instance);
    // The sale kind's template, as the scenes list it.
    auto& templates = DialogController::instance->baseDialogs;
    // The list is indexed by dialog type, so it must reach the sale's slot. Taking the larger size
    // makes it grow if needed and never drops templates loaded with the controller.
    templates.resize(std::max<std::size_t>(templates.size(), kDialogTypeCount));
    templates[static_cast<std::size_t>(DialogType::sale)] = {"Dialogs/sale"};
    purchaser_ = engine::createObject("Purchaser").addComponent<Purchaser>();
  }

  // Opens the sale as the home screen does and lets its first frame run.
  DialogSale* open() {
    auto* controller = DialogController::instance.get();
    controller->ShowDialog(DialogType::sale, DialogShow::REPLACE_CURRENT, "");
    frames(1);
    // Gives null when the current dialog is missing or of another type, which is why callers check
    // the result first.
    return dynamic_cast<DialogSale*>(controller->current.get());
  }

  // A label that is not wired up gives a text no test expects, so the comparison fails with a
  // message instead of dereferencing null.
  static std::string textOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text : "<no text>";
  }

  bool saleShowing() const { return DialogController::instance->IsDialogShowing(DialogType::sale); }

  Purchaser* purchaser_ = nullptr;
};

TEST_F(DialogSaleTest, ShowsTheOfferOfTheBuiltInConfiguration) {
  DialogSale* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog->coinTxt), "5k");
  EXPECT_EQ(textOf(dialog->hintTxt), "5");
  EXPECT_EQ(textOf(dialog->oldPrice), "$9.99");
  EXPECT_EQ(textOf(dialog->price), "$4.99");
}

TEST_F(DialogSaleTest, ShowsTheOfferOfThePlayersLanguage) {
  // The Japanese values differ from the English ones throughout, so a label taken from the wrong
  // offer is noticed. 999 coins also stay below the "k" form.
  overlaySaleResource(
      "English|{\"coins\":5000,\"hints\":5,\"oldPrice\":9.99,\"salePrice\":4.99,"
      "\"productID\":\"sale.en\"}\n"
      "Japanese|{\"coins\":999,\"hints\":2,\"oldPrice\":3,\"salePrice\":1.49,"
      "\"productID\":\"sale.ja\"}\n");
  speak("Japanese");
  DialogSale* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog->coinTxt), "999");
  EXPECT_EQ(textOf(dialog->hintTxt), "2");
  EXPECT_EQ(textOf(dialog->oldPrice), "$3");
  EXPECT_EQ(textOf(dialog->price), "$1.49");
  ASSERT_TRUE(dialog->shownSale());
  EXPECT_EQ(dialog->shownSale()->productID, "sale.ja");
}

TEST_F(DialogSaleTest, WithoutAnOfferItClosesAtOnce) {
  // The one offer is French and the player speaks German, so no offer matches. The result of
  // open() is ignored because the dialog may already be on its way out.
  overlaySaleResource("French|{\"coins\":5000,\"productID\":\"sale.fr\"}");
  speak("German");
  open();
  EXPECT_FALSE(saleShowing());
  frames(30);  // past the hide animation
  // The controller stops reporting the dialog at once, but its object stays in the scene until the
  // hide animation has ended.
  EXPECT_EQ(engine::SceneManager::activeScene().findRoot("Dialog_sale"), nullptr);
}

TEST_F(DialogSaleTest, TheBuyButtonAsksThePurchaseControllerForTheSaleProduct) {
  DialogSale* dialog = open();
  ASSERT_NE(dialog, nullptr);
  auto* buy = engine::GameObject::find("BtnBuy");
  ASSERT_NE(buy, nullptr);
  // Capturing starts after the dialog is open, so the line found below comes from the click.
  LogCapture log;
  buy->getComponent<engine::Button>()->click();
  EXPECT_TRUE(log.contains("BuyProductID com.splashdown.game.sale")) << log.joined();
  // No purchase service installed: the purchase is refused and the offer stays.
  EXPECT_TRUE(saleShowing());
  EXPECT_FALSE(PrefManager::isSaleBoughted());
}

TEST_F(DialogSaleTest, AFailedPurchaseKeepsTheOfferOpen) {
  DialogSale* dialog = open();
  ASSERT_NE(dialog, nullptr);
  LogCapture log;
  dialog->onPurchaseResult(false);
  // Enough frames for a hide animation to finish, so a dialog that had begun to close would be
  // noticed.
  frames(30);
  EXPECT_TRUE(log.contains("### SalePurchase FAIL")) << log.joined();
  EXPECT_TRUE(saleShowing());
  EXPECT_FALSE(PrefManager::isSaleBoughted());
  EXPECT_EQ(PrefManager::getCoin(), 0);
}

TEST_F(DialogSaleTest, ABoughtSaleIsGrantedOnceStoredAndClosed) {
  DialogSale* dialog = open();
  ASSERT_NE(dialog, nullptr);
  LogCapture log;
  // The purchase controller grants the product first, then answers the dialog.
  SaleConfig::Instance()->onPurchaseSucess(dialog->shownSale()->productID);
  // The answer must not grant a second time: the coins stay at the 5000 given by SaleConfig just
  // before. The product id is read from the dialog while it is still open.
  dialog->onPurchaseResult(true);
  EXPECT_TRUE(log.contains("### SalePurchased - OK")) << log.joined();
  EXPECT_TRUE(PrefManager::isSaleBoughted());
  EXPECT_EQ(PrefManager::getCoin(), 5000);
  // A new player starts with 3 hints and the offer adds 5.
  EXPECT_EQ(PrefManager::getHintCount(), 3 + 5);
  EXPECT_FALSE(saleShowing());
  frames(30);
  EXPECT_EQ(engine::SceneManager::activeScene().findRoot("Dialog_sale"), nullptr);
}

}  // namespace
