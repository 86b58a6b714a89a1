#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

// A cpp-httplib server on 127.0.0.1 at a port the system picks that answers GET /config with
// what the test sets: a body and status, optionally after a delay (for time-outs).
class ServedJson {
 public:
  ServedJson();
  ~ServedJson();
  ServedJson(const ServedJson&) = delete;
  ServedJson& operator=(const ServedJson&) = delete;

  void answer(std::string body, int status = 200, std::chrono::milliseconds delay = {});
  std::string url() const;
  int requests() const { return requests_; }
  void stop();

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex lock_;
  std::string body_ = "{}";
  int status_ = 200;
  std::chrono::milliseconds delay_{0};
  std::atomic<int> requests_{0};
  std::atomic<bool> stopping_{false};
};

}  // namespace testing_support
