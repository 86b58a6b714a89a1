#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/sale_item.hpp"

// The offers of a sale text: one "Language|{offer JSON}" line each, lines separated by CR, LF
// or both. Lines that cannot be used are left out, each with one reason in `problems`.
struct SaleText {
  std::vector<std::pair<std::string, SaleItem>> offers = {};  // in file order, languages unique
  std::vector<std::string> problems = {};
};

SaleText readSaleText(std::string_view text);
