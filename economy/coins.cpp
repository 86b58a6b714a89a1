#include "economy/coins.hpp"

#include <algorithm>
#include <limits>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"

void Coins::updateCoin(std::int32_t updatedCoin, const std::string& /*from*/) {
  // Summed in 64 bits and held to the stored range: a huge grant must not wrap the balance.
  std::int64_t sum = std::int64_t{PrefManager::getCoin()} + updatedCoin;
  sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
  PrefManager::setCoin(static_cast<std::int32_t>(sum));
  MessageManager::instance().Publish(MessageManager::Event::COIN_UPDATE);
}
