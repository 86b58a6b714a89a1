#pragma once

#include <cstdint>

#include "core/message_manager.hpp"

// A stored count the player spends and earns, and the event that announces its changes.
struct Balance {
  std::int32_t (*read)() = nullptr;
  void (*write)(std::int32_t) = nullptr;
  MessageManager::Event changed = MessageManager::Event::MAX;

  static Balance coins();  // COIN_UPDATE
  static Balance hints();  // HINT_UPDATE
};

// Adds `amount` (negative to spend), held to the stored range so that a huge grant cannot
// wrap the balance, stores it and announces the change. Answers the stored value.
std::int32_t addAndPublish(const Balance& balance, std::int32_t amount);
