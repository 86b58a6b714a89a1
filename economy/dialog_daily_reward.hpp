#pragma once

// The daily reward dialog. For now only the question the level start asks; the dialog comes
// with the daily reward.
class DialogDailyReward {
 public:
  // Whether the daily reward is to be opened (not until the reward exists).
  static bool isShouldShow();
};
