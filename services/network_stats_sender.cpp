#include "services/network_stats_sender.hpp"

#include <string>

#include "engine/system/log.hpp"

NetworkStatsSender* NetworkStatsSender::Instance() {
  static NetworkStatsSender sender;
  return &sender;
}

void NetworkStatsSender::SubmitScore(int score, bool isNewRecord) {
  engine::Log::info("NetworkStatsSender", "score " + std::to_string(score) +
                                              (isNewRecord ? " (new record)" : "") +
                                              " not sent: no statistics server in this build");
}
