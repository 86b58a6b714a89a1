#pragma once

#include <cstdint>
#include <string>

// One language's sale offer.
struct SaleItem {
  std::int32_t coins = 0;
  std::int32_t hints = 0;
  float oldPrice = 0.0f;           // the crossed-out price, in dollars
  float salePrice = 0.0f;          // the offered price, in dollars
  std::string productID = {};      // the store product
  std::string productID_ios = {};  // the product on the other store
};
