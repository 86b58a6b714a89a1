#pragma once

#include <cstdint>
#include <string>

#include "engine/object/behaviour.hpp"

// The coin counter. Only the one operation every coin change passes through exists so far;
// the counter widget itself comes with the coin chest.
class Coins : public engine::Behaviour {
 public:
  // Adds `updatedCoin` (negative to spend; callers check the balance first) to the stored
  // balance and announces COIN_UPDATE. `from` names the source and has no further effect.
  static void updateCoin(std::int32_t updatedCoin, const std::string& from);
};
