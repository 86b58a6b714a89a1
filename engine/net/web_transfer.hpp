#pragma once

#include <atomic>

#include "engine/net/web_request.hpp"

namespace engine::detail {

// One request from send() to its completion. The worker owns the transfer fields while the
// request is in flight; the completion and the result belong to the main thread.
struct WebTransfer {
  WebRequest request;
  std::atomic<bool> cancelled{false};

  // Main thread only.
  WebClient::Completion onComplete;
  std::optional<WebResponse> response;  // set when the completion has run

  // Worker only.
  WebResponse answer;
};

// Wakes the worker so that it drops a cancelled transfer at once.
void wakeWebWorker();

}  // namespace engine::detail
