#include "economy/coins.hpp"

#include "core/balance.hpp"

void Coins::updateCoin(std::int32_t updatedCoin, const std::string& /*from*/) {
  addAndPublish(Balance::coins(), updatedCoin);
}
