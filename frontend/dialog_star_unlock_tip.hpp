#pragma once

#include <cstdint>

#include "engine/ui/text.hpp"
#include "frontend/dialog.hpp"

// A locked section: how many stars open it.
class DialogStarUnlockTip : public Dialog {
 public:
  engine::Ref<engine::Text> unlockStar = {};
  // Set by the section screen before showing; -1 means the section after the one the player
  // would continue in.
  std::int32_t sectionIndex = -1;

  void start() override;
};
