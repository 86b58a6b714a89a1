#pragma once

// Queues the celebrations of newly unlocked skins. For now there is never one pending.
class ManUnlockTipManager {
 public:
  static ManUnlockTipManager* instance();

  // Shows the next pending celebration; true when a dialog was shown.
  bool showManUnlockTip();
};
