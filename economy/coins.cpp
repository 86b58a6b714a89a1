#include "economy/coins.hpp"

#include "core/balance.hpp"
#include "core/pref_manager.hpp"

void Coins::updateCoin(std::int32_t updatedCoin, const std::string& /*from*/) {
  addAndPublish({.read = &PrefManager::getCoin,
                 .write = &PrefManager::setCoin,
                 .changed = MessageManager::Event::COIN_UPDATE},
                updatedCoin);
}
