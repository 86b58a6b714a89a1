/*
 * Pairs PrefManager's getters and setters with a change event, so one adding routine serves coins
 * and hints alike.
 */
#include "core/balance.hpp"

#include <algorithm>
#include <limits>

#include "core/pref_manager.hpp"

Balance Balance::coins() {
  return {.read = &PrefManager::getCoin,
          .write = &PrefManager::setCoin,
          .changed = MessageManager::Event::COIN_UPDATE};
}

Balance Balance::hints() {
  return {.read = &PrefManager::getHintCount,
          .write = &PrefManager::setHintCount,
          .changed = MessageManager::Event::HINT_UPDATE};
}

std::int32_t addAndPublish(const Balance& balance, std::int32_t amount) {
  // Summed in 64 bits: 2147483647 plus 1 gives 2147483648, which the clamp brings back to
  // 2147483647 before the narrowing cast.
  const std::int64_t sum = std::int64_t{balance.read()} + amount;
  const auto stored = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  balance.write(stored);
  MessageManager::instance().Publish(balance.changed);
  return stored;
}
