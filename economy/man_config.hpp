#pragma once

#include <cstdint>
#include <string>

// One skin's unlock rule: how the skin `manID` is earned and what it costs.
struct ManConfig {
  static constexpr std::int32_t TYPE_COIN = 0;
  static constexpr std::int32_t TYPE_DAILY = 1;
  static constexpr std::int32_t TYPE_LOTTERY = 2;
  static constexpr std::int32_t TYPE_LEVEL = 3;
  static constexpr std::int32_t TYPE_VIDEO = 4;
  static constexpr std::int32_t TYPE_PROMOTE = 5;

  ManConfig() = default;
  ManConfig(std::string id, std::int32_t type, std::int32_t value)
      : unlockType(type), unlockValue(value), manID(std::move(id)) {}

  std::int32_t unlockType = TYPE_COIN;
  // Coins for TYPE_COIN and TYPE_PROMOTE, passed levels for TYPE_LEVEL, watched videos for
  // TYPE_VIDEO, 0 for the rest.
  std::int32_t unlockValue = 0;
  std::string manID = {};

  friend bool operator==(const ManConfig&, const ManConfig&) = default;
};
