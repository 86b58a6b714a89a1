#include "tests/support/served_json.hpp"

namespace testing_support {

ServedJson::ServedJson() {
  server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
    ++requests_;
    std::string body;
    int status = 200;
    std::chrono::milliseconds delay{0};
    {
      std::lock_guard guard(lock_);
      body = body_;
      status = status_;
      delay = delay_;
    }
    // Sleeps in short steps so that stop() is not held up by a slow answer.
    auto until = std::chrono::steady_clock::now() + delay;
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.status = status;
    res.set_content(body, "application/json");
  });
  // One request a connection, so stop() need not wait for an idle keep-alive to time out.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  for (int i = 0; i < 500 && !server_.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

ServedJson::~ServedJson() {
  stop();
}

void ServedJson::answer(std::string body, int status, std::chrono::milliseconds delay) {
  std::lock_guard guard(lock_);
  body_ = std::move(body);
  status_ = status;
  delay_ = delay;
}

std::string ServedJson::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/config";
}

void ServedJson::stop() {
  stopping_ = true;
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace testing_support
