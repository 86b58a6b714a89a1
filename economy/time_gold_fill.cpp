/*
 * Does the chest's sums without any clock or widget. from() checks the two tunables and derives
 * the filling time and the coins per 10-second cycle; the other methods turn elapsed seconds into
 * coins and texts. Callers pass seconds through clampUsed() first, since the rest expects a value
 * from 0 to maxTime.
 */
#include "economy/time_gold_fill.hpp"

#include <cmath>

#include "economy/remote_config.hpp"
#include "engine/system/log.hpp"

namespace {

std::string twoDigits(std::int32_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

TimeGoldFill TimeGoldFill::from(std::int32_t timeGold_total, std::int32_t timeGold_count) {
  TimeGoldFill fill;
  if (timeGold_count < 1 || timeGold_count > RemoteConfig::kMaxTimeGoldCount) {
    engine::Log::warning("TimeGold", "timeGold_count " + std::to_string(timeGold_count) +
                                         " is outside 1.." +
                                         std::to_string(RemoteConfig::kMaxTimeGoldCount) +
                                         "; the chest uses " + std::to_string(kDefaultCount));
    timeGold_count = kDefaultCount;
  }
  if (timeGold_total < 1) {
    engine::Log::warning("TimeGold", "timeGold_total " + std::to_string(timeGold_total) +
                                         " is below 1; the chest uses " +
                                         std::to_string(kDefaultTotal));
    timeGold_total = kDefaultTotal;
  }
  fill.total = timeGold_total;
  fill.count = timeGold_count;
  // With the defaults, 86400 / 12 gives 7200 seconds, or 720 cycles, and 24000 / 12 / 720 is about
  // 2.78 coins each. A count of 8641 would leave 9 seconds and therefore zero cycles to divide by,
  // hence the upper limit.
  fill.maxTime = kSecondsPerDay / fill.count;
  fill.oneCircleAddCoin = static_cast<float>(fill.total) / static_cast<float>(fill.count) /
                          static_cast<float>(fill.maxTime / oneCircleTime);
  return fill;
}

double TimeGoldFill::clampUsed(double elapsed) const {
  // The negated comparisons also catch a NaN, which fails every comparison and so ends up as 0.
  if (!(elapsed > 0)) return 0;
  if (!(elapsed < maxTime)) return maxTime;
  return elapsed;
}

std::int32_t TimeGoldFill::coinsAt(double timeUsed) const {
  // Seconds of an unfinished cycle earn nothing: at 19 seconds one cycle counts, and 2.78 rounds
  // up to 3 coins.
  const std::int32_t cycles = static_cast<std::int32_t>(timeUsed) / oneCircleTime;
  return static_cast<std::int32_t>(std::ceil(oneCircleAddCoin * static_cast<float>(cycles)));
}

std::string TimeGoldFill::timeLeftText(double timeUsed) const {
  // Dropping the fraction of the used time rounds the remainder up. At 3725.5 of 7200 seconds,
  // 3475 are left, shown as "00:57:55".
  const std::int32_t left = maxTime - static_cast<std::int32_t>(timeUsed);
  return twoDigits(left / 3600) + ":" + twoDigits(left % 3600 / 60) + ":" + twoDigits(left % 60);
}

std::string TimeGoldFill::valueText(std::int32_t coinAdd) {
  // The decimal is cut, not rounded, so 1999 shows as "1.9k" and the chest never displays more
  // than it holds.
  if (coinAdd >= 1000)
    return std::to_string(coinAdd / 1000) + "." + std::to_string(coinAdd % 1000 / 100) + "k";
  return std::to_string(coinAdd);
}
