#pragma once

// Reports the player's progress to the statistics server. No server is bound in this build:
// submissions are only logged.
class NetworkStatsSender {
 public:
  // The one sender; made on first use.
  static NetworkStatsSender* Instance();

  void SubmitScore(int score, bool isNewRecord);
};
