/*
 * Tests the sale offers at two levels. readSaleText turns lines of the form language|JSON into
 * offers and a list of problems; SaleConfig keeps one offer per language, with those of
 * sale_remote.data laid over the built-in ones. Tests set the files, the language and any
 * Purchaser before they first use SaleConfig::Instance(), because that use loads the offers and
 * lists the sale product. From there they follow an offer through its choice by language, its
 * listing and the coins and hints a purchase grants.
 */
#include "economy/sale_config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/purchaser.hpp"
#include "economy/sale_config_file.hpp"
#include "engine/object/game_object.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace {

using economy_testing::EconomyTest;
using testing_support::LogCapture;

// Two tests compare the number of built-in offers with the size of this array, so a language added
// here needs a built-in offer and the reverse.
const char* const kLanguages[] = {"English", "Portuguese",        "Spanish",  "German",
                                  "French",  "Russian",           "Japanese", "Korean",
                                  "Chinese", "ChineseTraditional"};

// Makes one line of sale text without a line end, so callers join lines themselves. Hints and
// prices are fixed, and the iOS id is the product plus ".ios": product "sale.de" gives
// "sale.de.ios". Nothing is escaped, so the arguments must hold no quotes or backslashes.
std::string offerLine(const std::string& language, int coins, const std::string& product) {
  return language + "|{\"coins\":" + std::to_string(coins) +
         ",\"hints\":3,\"oldPrice\":9.99,\"salePrice\":4.99,\"productID\":\"" + product +
         "\",\"productID_ios\":\"" + product + ".ios\"}";
}

class SaleConfigTest : public EconomyTest {
 protected:
  // A purchase controller in the scene, as the first scene has one.
  Purchaser& addPurchaser() {
    // Has to run before the first SaleConfig::Instance() of a test that looks at iapItems, since
    // the sale product is listed during that first use.
    auto& object = engine::createObject("Purchaser");
    return *object.addComponent<Purchaser>();
  }
  // Counts just the lines where "SaleConfig:" directly follows the tag. A missing purchase
  // controller is logged too but must not count: the test of the built-in offers has no controller
  // and still expects 0.
  static int saleLines(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
      if (line.find("[SaleConfig] SaleConfig:") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(SaleConfigTest, TheBuiltInOffersCoverEveryLanguage) {
  LogCapture log;
  auto& data = SaleConfig::Instance()->data;
  EXPECT_EQ(saleLines(log), 0) << log.joined();
  ASSERT_EQ(data.size(), std::size(kLanguages));
  for (const char* language : kLanguages) {
    ASSERT_TRUE(data.contains(language)) << language;
    const SaleItem& item = data.at(language);
    EXPECT_GT(item.coins, 0) << language;
    EXPECT_GT(item.hints, 0) << language;
    EXPECT_GT(item.oldPrice, item.salePrice) << language;
    EXPECT_FALSE(item.productID.empty()) << language;
  }
}

TEST_F(SaleConfigTest, ThePlayersLanguageChoosesTheOffer) {
  overlaySaleResource(offerLine("English", 5000, "sale.en") + "\n" +
                      offerLine("German", 6000, "sale.de") + "\n");
  speak("German");
  auto sale = SaleConfig::Instance()->getLocalizeSale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->productID, "sale.de");
  EXPECT_EQ(sale->coins, 6000);
}

TEST_F(SaleConfigTest, WithoutAnOfferForTheLanguageEnglishIsShownAndListed) {
  overlaySaleResource(offerLine("English", 5000, "sale.en"));
  speak("German");
  Purchaser& purchaser = addPurchaser();
  auto sale = SaleConfig::Instance()->getLocalizeSale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->productID, "sale.en");
  ASSERT_EQ(purchaser.iapItems.size(), 1u);
  EXPECT_EQ(purchaser.iapItems[0].productID, "sale.en");
}

TEST_F(SaleConfigTest, WithoutEnglishEitherThereIsNoSaleAndNothingIsListed) {
  overlaySaleResource(offerLine("French", 5000, "sale.fr"));
  speak("German");
  Purchaser& purchaser = addPurchaser();
  // With one catalogue entry already there, the checks below show both that no sale was added and
  // that the existing entry was left alone.
  purchaser.iapItems.push_back({.productID = "coins_1"});
  EXPECT_FALSE(SaleConfig::Instance()->getLocalizeSale());
  ASSERT_EQ(purchaser.iapItems.size(), 1u);
  EXPECT_EQ(purchaser.iapItems[0].productID, "coins_1");
}

TEST_F(SaleConfigTest, TheSaleProductIsListedOnceAfterTheCatalogue) {
  Purchaser& purchaser = addPurchaser();
  purchaser.iapItems.push_back(
      {.productID = "coins_1", .value = 1000, .productType = ProductType::Consumable});
  SaleConfig::Instance();                    // first use lists it...
  SaleConfig::Instance()->updatePurchase();  // ...and the loading scene asks again
  ASSERT_EQ(purchaser.iapItems.size(), 2u);
  EXPECT_EQ(purchaser.iapItems[0].productID, "coins_1");
  const IAPItem& sale = purchaser.iapItems[1];
  EXPECT_EQ(sale.productID, "com.splashdown.game.sale");
  EXPECT_EQ(sale.productID_ios, "com.splashdown.game.ios.sale");
  // The listed item carries 0 as its value; the coins and hints of a sale are granted by
  // onPurchaseSucess from the offer itself.
  EXPECT_EQ(sale.value, 0);
  EXPECT_EQ(sale.productType, ProductType::NonConsumable);
}

TEST_F(SaleConfigTest, WithoutAPurchaseControllerNothingBreaks) {
  LogCapture log;
  // The offer is still returned without a controller. Just the listing has nowhere to go, and that
  // is logged instead of failing.
  ASSERT_TRUE(SaleConfig::Instance()->getLocalizeSale());
  EXPECT_TRUE(log.contains("updatePurchase")) << log.joined();
  EXPECT_TRUE(log.contains("no purchase controller")) << log.joined();
}

TEST_F(SaleConfigTest, ACachedFileReplacesTheOffersOfItsLanguagesOnly) {
  overlaySaleResource(offerLine("English", 5000, "sale.en") + "\n" +
                      offerLine("German", 6000, "sale.de"));
  // German stands in both sources and takes the cached version, 9000 coins instead of 6000.
  // English is missing from the cached file and must keep its built-in offer, so the two sources
  // are merged by language and not swapped as a whole.
  writeSaleRemoteConfig(offerLine("German", 9000, "sale.de.v2"));
  auto& data = SaleConfig::Instance()->data;
  EXPECT_EQ(data.at("German").coins, 9000);
  EXPECT_EQ(data.at("German").productID, "sale.de.v2");
  EXPECT_EQ(data.at("English").productID, "sale.en");
}

TEST_F(SaleConfigTest, AnEmptyCachedFileLeavesTheBuiltInOffers) {
  // Two line ends with nothing between them give neither an offer nor a bad line, so this case has
  // a message of its own.
  writeSaleRemoteConfig("\r\n\r\n");
  LogCapture log;
  EXPECT_EQ(SaleConfig::Instance()->data.size(), std::size(kLanguages));
  ASSERT_EQ(saleLines(log), 1) << log.joined();
  EXPECT_TRUE(log.contains("sale_remote.data: the file holds no offers")) << log.joined();
}

TEST_F(SaleConfigTest, ABoughtSaleGrantsItsCoinsAndHints) {
  overlaySaleResource(offerLine("English", 5000, "sale.en") + "\n" +
                      offerLine("German", 6000, "sale.de"));
  int coinEvents = 0;
  int hintEvents = 0;
  // Both callbacks are kept in variables because Unsubscribe at the end needs the same ones. They
  // refer to local counters, so the subscriptions must not outlive this test.
  auto onCoin = MessageManager::funsig<>::bindCallable(this, 1, [&] { ++coinEvents; });
  auto onHint = MessageManager::funsig<>::bindCallable(this, 2, [&] { ++hintEvents; });
  MessageManager::instance().Subscribe(MessageManager::Event::COIN_UPDATE, onCoin);
  MessageManager::instance().Subscribe(MessageManager::Event::HINT_UPDATE, onHint);

  PrefManager::setCoin(100);
  // The offer is found by its product: no language was chosen in this test, yet "sale.de" grants
  // the German offer, 100 + 6000 = 6100 coins.
  SaleConfig::Instance()->onPurchaseSucess("sale.de");
  EXPECT_EQ(PrefManager::getCoin(), 6100);
  // The player has 3 hints to begin with and the offer adds the 3 that offerLine writes.
  EXPECT_EQ(PrefManager::getHintCount(), 3 + 3);
  EXPECT_EQ(coinEvents, 1);
  EXPECT_EQ(hintEvents, 1);

  // Any other product is no sale: nothing granted.
  SaleConfig::Instance()->onPurchaseSucess("coins_1");
  EXPECT_EQ(PrefManager::getCoin(), 6100);
  EXPECT_EQ(PrefManager::getHintCount(), 6);
  EXPECT_EQ(coinEvents, 1);

  MessageManager::instance().Unsubscribe(MessageManager::Event::COIN_UPDATE, onCoin);
  MessageManager::instance().Unsubscribe(MessageManager::Event::HINT_UPDATE, onHint);
}

TEST_F(SaleConfigTest, ASharedProductGrantsTheOfferThePlayerWasShown) {
  // Both offers share the product "sale", so the product alone cannot decide. The player's
  // language does: German gives 6000 coins, although the English offer with 5000 comes first in
  // the text.
  overlaySaleResource(offerLine("English", 5000, "sale") + "\n" +
                      offerLine("German", 6000, "sale"));
  speak("German");
  SaleConfig::Instance()->onPurchaseSucess("sale");
  EXPECT_EQ(PrefManager::getCoin(), 6000);
}

// The sale text format, line by line.
TEST(SaleTextTest, LinesEndInCrLfOrBothAndEmptyOnesAreSkipped) {
  // The lines are separated by CR LF twice, by a single CR and by LF twice. Each form ends a line,
  // CR LF counts as one end, and the empty lines leave no problem behind.
  SaleText read =
      readSaleText(offerLine("English", 1, "a") + "\r\n\r\n" + offerLine("German", 2, "b") + "\r" +
                   offerLine("French", 3, "c") + "\n\n" + offerLine("Spanish", 4, "d"));
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.offers.size(), 4u);
  EXPECT_EQ(read.offers[0].first, "English");
  EXPECT_EQ(read.offers[1].first, "German");
  EXPECT_EQ(read.offers[2].first, "French");
  EXPECT_EQ(read.offers[3].first, "Spanish");
  EXPECT_EQ(read.offers[3].second.coins, 4);
}

TEST(SaleTextTest, EveryFieldIsRead) {
  SaleText read = readSaleText(R"(Korean|{"coins":999,"hints":7,"oldPrice":2.5,)"
                               R"("salePrice":0.99,"productID":"p","productID_ios":"q"})");
  ASSERT_EQ(read.offers.size(), 1u);
  const SaleItem& item = read.offers[0].second;
  EXPECT_EQ(read.offers[0].first, "Korean");
  EXPECT_EQ(item.coins, 999);
  EXPECT_EQ(item.hints, 7);
  // 0.99 has no exact float value, so prices are compared within a few units in the last place.
  EXPECT_FLOAT_EQ(item.oldPrice, 2.5f);
  EXPECT_FLOAT_EQ(item.salePrice, 0.99f);
  EXPECT_EQ(item.productID, "p");
  EXPECT_EQ(item.productID_ios, "q");
}

TEST(SaleTextTest, PiecesAfterASecondBarAreIgnored) {
  // The first bar ends the language and the second ends the JSON. If the note were handed to the
  // JSON parser with the rest, the line would be refused as not JSON.
  SaleText read = readSaleText(offerLine("English", 1, "a") + "|note for the translators");
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.offers.size(), 1u);
  EXPECT_EQ(read.offers[0].second.productID, "a");
}

// One malformed line, a name for its test and a piece of the reason expected for it. The reason is
// matched as a substring, so the name of the offending field is enough.
struct BadLine {
  const char* name;
  const char* line;
  const char* problem;
};

class SaleTextBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(SaleTextBadLineTest, IsSkippedWithOneReasonAndTheOtherLinesStay) {
  SaleText read = readSaleText(offerLine("English", 1, "a") + "\n" + GetParam().line + "\n" +
                               offerLine("German", 2, "b"));
  ASSERT_EQ(read.offers.size(), 2u);
  EXPECT_EQ(read.offers[0].first, "English");
  EXPECT_EQ(read.offers[1].first, "German");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].find("line 2"), std::string::npos) << read.problems[0];
  EXPECT_NE(read.problems[0].find(GetParam().problem), std::string::npos) << read.problems[0];
}

// RepeatedLanguage is bad just because the test puts an English line before it. NegativeHints,
// PriceAsText and NegativePrice leave out coins as well, yet the single reason given must name the
// field with the bad value, so missing coins are not what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Lines, SaleTextBadLineTest,
    ::testing::Values(
        BadLine{"NoBar", R"(French{"coins":1,"productID":"c"})", "no \"|\""},
        BadLine{"NoLanguage", R"(|{"coins":1,"productID":"c"})", "names no language"},
        BadLine{"NotJson", "French|coins=5000", "not JSON"},
        BadLine{"TruncatedJson", R"(French|{"coins":5000,"productID":"c")", "not JSON"},
        BadLine{"JsonArray", "French|[5000]", "not a JSON object"},
        BadLine{"CoinsAsText", R"(French|{"coins":"5000","productID":"c"})", "coins"},
        BadLine{"NegativeHints", R"(French|{"hints":-1,"productID":"c"})", "hints"},
        BadLine{"PriceAsText", R"(French|{"salePrice":"4.99","productID":"c"})", "salePrice"},
        BadLine{"NegativePrice", R"(French|{"oldPrice":-9.99,"productID":"c"})", "oldPrice"},
        BadLine{"ProductAsNumber", R"(French|{"coins":1,"productID":5})", "productID"},
        BadLine{"NoProduct", R"(French|{"coins":1})", "no productID"},
        BadLine{"RepeatedLanguage", R"(English|{"coins":9,"productID":"z"})",
                "repeats the language"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaleTextTest, ARepeatedLanguageKeepsItsFirstLine) {
  // The second line is valid by itself and is dropped for its repeated language alone, so later
  // lines do not overwrite earlier ones within one text.
  SaleText read =
      readSaleText(offerLine("English", 1, "first") + "\n" + offerLine("English", 2, "second"));
  ASSERT_EQ(read.offers.size(), 1u);
  EXPECT_EQ(read.offers[0].second.productID, "first");
}

TEST_F(SaleConfigTest, BadLinesOfTheCachedFileAreNamedWithTheFile) {
  // The German line does not parse and is dropped, which leaves the built-in German offer in
  // place, while the French line of the same file still replaces its own.
  writeSaleRemoteConfig("German|{broken\n" + offerLine("French", 7000, "sale.fr"));
  LogCapture log;
  auto& data = SaleConfig::Instance()->data;
  EXPECT_EQ(data.at("French").coins, 7000);
  EXPECT_EQ(data.at("German").productID, "com.splashdown.game.sale") << "built-in offer kept";
  ASSERT_EQ(saleLines(log), 1) << log.joined();
  EXPECT_TRUE(log.contains("sale_remote.data: line 1 (German): the offer is not JSON"))
      << log.joined();
}

}  // namespace
