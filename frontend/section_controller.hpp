#pragma once

// The section screen. Only its start-up flag exists so far; the screen itself comes with the
// scene flow.
class SectionController {
 public:
  // Set before loading "Section" when the next section still needs stars, so the screen
  // explains why play stopped there.
  static bool showStarUnlockTip;
};
