#pragma once

#include <cstdint>
#include <string>

// The coin chest's arithmetic, apart from its widget. It is kept exactly as it always was
// (int32 divisions that truncate, float32 coins per cycle, ceil), since players compare what
// the chest shows with what it pays.
struct TimeGoldFill {
  static constexpr std::int32_t oneCircleTime = 10;
  static constexpr std::int32_t kSecondsPerDay = 86400;
  static constexpr std::int32_t kDefaultTotal = 24000;
  static constexpr std::int32_t kDefaultCount = 12;

  std::int32_t total = kDefaultTotal;  // coins a day
  std::int32_t count = kDefaultCount;  // fillings a day
  std::int32_t maxTime = 7200;         // seconds to fill the chest
  float oneCircleAddCoin = 0;          // coins per completed cycle, fractional

  // From the tunables. A count outside 1..8640 or a total below 1 would divide by zero or
  // make a chest that never grows: those fall back to the defaults (logged).
  static TimeGoldFill from(std::int32_t timeGold_total, std::int32_t timeGold_count);

  // Seconds since the begin time held to [0, maxTime]: a clock set back shows an empty chest.
  double clampUsed(double elapsed) const;
  // Coins claimable after `timeUsed` seconds: completed cycles times the coins per cycle,
  // rounded up.
  std::int32_t coinsAt(double timeUsed) const;
  // The least the claim button pays: the whole coins of one cycle.
  std::int32_t leastClaim() const { return static_cast<std::int32_t>(oneCircleAddCoin); }
  // From this many coins on, a claim offers the triple instead of paying.
  std::int32_t half() const { return (total / count) / 2; }
  bool full(double timeUsed) const { return timeUsed == maxTime; }

  // "HH:MM:SS" left until full (02:00:01).
  std::string timeLeftText(double timeUsed) const;
  // 2000 -> "2.0k", 1234 -> "1.2k", 999 -> "999".
  static std::string valueText(std::int32_t coinAdd);
};
