#pragma once

// The skin catalogue. For now only the question the level start asks.
class ManStyleManager {
 public:
  ManStyleManager() = delete;

  // Whether the limited skin offer is running (its window since the stored begin time).
  static bool isHaveManPromote();
};
