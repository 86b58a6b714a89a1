#pragma once

#include <cstdint>

// The sales channel the build is made for. The China channel has no store features (shop,
// remove-ads, restore); nothing in the game switches channels at run time.
class ChannelController {
 public:
  ChannelController() = delete;

  static constexpr std::int32_t CHANNEL_OVERSEA = 0;
  static constexpr std::int32_t CHANNEL_CHINA = 1;

  static inline std::int32_t channel = CHANNEL_OVERSEA;
};
