#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/purchaser.hpp"
#include "economy/sale_item.hpp"

// The one-time sale: an offer per language. Built once, on first use, from the built-in
// "SaleConfig/saleConfig" with the cached "sale_remote.data" laid over it language by language.
class SaleConfig {
 public:
  std::map<std::string, SaleItem> data = {};  // language name -> offer

  // The shared configuration, built by init() on first use; never null.
  static SaleConfig* Instance();
  static void init();

  // The offer for the player's language, else the "English" one, else none.
  std::optional<SaleItem> getLocalizeSale() const;
  // Lists the sale product in the purchase catalogue (once) and starts the purchase service.
  void updatePurchase();
  // Appends the sale product to the catalogue unless it is listed already.
  void listSaleProduct(std::vector<IAPItem>& items) const;
  // Whether the product is the sale product of any language.
  bool isSaleProduct(const std::string& id) const;
  // A bought product: when it is a sale product, grants that offer's coins and hints.
  void onPurchaseSucess(const std::string& id);

  // Test hook, not for the game: the next Instance() builds the configuration again.
  static void resetForTests();

 private:
  void add(const std::string& language, const SaleItem& item);

  std::vector<std::string> order_ = {};  // languages in the order their lines came
};
