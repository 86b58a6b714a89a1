/*
 * Holds the sale offers by language and connects them to purchasing. init() reads the built-in
 * text, lays the cached one over it through add(), then lists the current language's product with
 * the Purchaser and starts it. After a purchase, onPurchaseSucess finds the offer behind the
 * product id and grants its coins and hints. The single instance is created on demand by
 * Instance().
 */
#include "economy/sale_config.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/hint.hpp"
#include "economy/coins.hpp"
#include "economy/file_helper.hpp"
#include "economy/path_helper.hpp"
#include "economy/purchaser.hpp"
#include "economy/sale_config_file.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"
#include "frontend/localization_manager.hpp"

namespace {

constexpr std::string_view kLog = "SaleConfig";
constexpr std::string_view kBuiltIn = "SaleConfig/saleConfig";

// Keeping the pointer inside a function means it exists by the time of the first call, whatever
// the order in which other statics are set up.
std::unique_ptr<SaleConfig>& shared() {
  static std::unique_ptr<SaleConfig> config;
  return config;
}

void report(const std::string& source, const std::vector<std::string>& problems) {
  for (const auto& problem : problems)
    engine::Log::warning(kLog, "SaleConfig: " + source + ": " + problem);
}

}  // namespace

SaleConfig* SaleConfig::Instance() {
  if (!shared()) init();
  return shared().get();
}

void SaleConfig::init() {
  // Replaces any earlier configuration, so pointers obtained from Instance() before this call are
  // no longer valid. The new object is stored before it is filled, so a call to Instance() during
  // loading finds it and does not start init() again.
  shared() = std::make_unique<SaleConfig>();
  SaleConfig& config = *shared();

  if (auto text = engine::Resources::loadText(kBuiltIn)) {
    SaleText builtIn = readSaleText(*text);
    report(std::string(kBuiltIn), builtIn.problems);
    for (const auto& [language, item] : builtIn.offers)
      config.add(language, item);
  }

  // A cached file replaces the offers of the languages it lists and leaves the others.
  const auto& file = PathHelper::CACHE_SALE_REMOTE_CONFIG_FILE();
  if (auto text = FileHelper::readAllText(file)) {
    SaleText cached = readSaleText(*text);
    report(file.string(), cached.problems);
    // A text with only line breaks gives neither offers nor problems, so without this warning it
    // would pass unnoticed. When there are problems, report() has already logged them.
    if (cached.offers.empty() && cached.problems.empty()) {
      engine::Log::warning(kLog, "SaleConfig: " + file.string() +
                                     ": the file holds no offers, the built-in ones apply");
    }
    for (const auto& [language, item] : cached.offers)
      config.add(language, item);
  }

  config.updatePurchase();
}

void SaleConfig::add(const std::string& language, const SaleItem& item) {
  // Has to run before the assignment, which inserts the key. A replaced language keeps its first
  // place: built-in English and German with cached German and French give English, German, French.
  if (!data.contains(language)) order_.push_back(language);
  data[language] = item;
}

std::optional<SaleItem> SaleConfig::getLocalizeSale() const {
  if (auto it = data.find(LocalizationManager::Instance()->getLanguage()); it != data.end())
    return it->second;
  if (auto it = data.find("English"); it != data.end()) return it->second;
  return std::nullopt;
}

void SaleConfig::updatePurchase() {
  engine::Log::info(kLog, "updatePurchase");
  Purchaser* purchaser = Purchaser::instance.get();
  // Nothing is retried from here: until updatePurchase() is called again, the sale product stays
  // out of the catalogue.
  if (purchaser == nullptr) {
    engine::Log::warning(kLog, "updatePurchase: no purchase controller yet, nothing listed");
    return;
  }
  // The product goes into the list before init() so that the purchase service starts with it
  // present.
  listSaleProduct(purchaser->iapItems);
  purchaser->init();
}

void SaleConfig::listSaleProduct(std::vector<IAPItem>& items) const {
  // Only the offer for the current language is listed, not those of every language. After a
  // language change, another call may add a second product.
  auto sale = getLocalizeSale();
  if (!sale) return;
  // Start-up asks more than once; the store wants each product listed once.
  bool listed = std::any_of(items.begin(), items.end(),
                            [&](const IAPItem& item) { return item.productID == sale->productID; });
  if (listed) return;
  items.push_back(IAPItem{.productID = sale->productID,
                          .productID_ios = sale->productID_ios,
                          .value = 0,
                          .productType = ProductType::NonConsumable});
}

bool SaleConfig::isSaleProduct(const std::string& id) const {
  return std::any_of(data.begin(), data.end(),
                     [&](const auto& entry) { return entry.second.productID == id; });
}

// Searches in three steps, each skipped once a match exists. If English and German share a product
// worth 100 and 200 coins, a player using German gets 200. An id that belongs to no offer grants
// nothing.
void SaleConfig::onPurchaseSucess(const std::string& id) {
  // The offer the player was shown comes first, should two languages share a product.
  std::optional<SaleItem> match;
  if (auto shown = getLocalizeSale(); shown && shown->productID == id) match = shown;
  for (std::size_t i = 0; !match && i < order_.size(); ++i) {
    auto it = data.find(order_[i]);
    if (it != data.end() && it->second.productID == id) match = it->second;
  }
  // Covers entries put straight into the public map, which order_ does not know about because only
  // add() records them.
  for (auto it = data.begin(); !match && it != data.end(); ++it) {
    if (it->second.productID == id) match = it->second;
  }
  if (!match) return;
  Coins::updateCoin(match->coins, "IAP_sale");
  Hint::updateHint(match->hints, "IAP_sale");
}

void SaleConfig::resetForTests() {
  shared().reset();
}
