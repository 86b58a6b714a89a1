#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// A tiny HTTP/1.1 server on 127.0.0.1 at a port the system picks, for tests of web requests.
// One thread answers one connection at a time with whatever the handler returns, then closes
// it. A response marked `hold` is never sent: the connection stays open until the client
// gives up or the server stops, which is how timeouts and cancellation are exercised.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::optional<std::string> header(std::string_view name) const;  // case-insensitive
  };

  struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool hold = false;
  };

  using Handler = std::function<Response(const Request&)>;

  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string url(std::string_view pathAndQuery = "/") const;

  std::vector<Request> requests() const;
  // Held connections the client has closed so far.
  int abandonedConnections() const;
  // Waits until that many held connections were closed by the client; false at the limit.
  bool waitForAbandoned(int count, std::chrono::milliseconds limit);
  // Waits until that many requests were read; false at the limit.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds limit);

  void stop();

 private:
  void run();
  void serve(int connection);
  bool readRequest(int connection, Request& request);

  Handler handler_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::vector<int> held_;  // server thread only
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Request> requests_;
  int abandoned_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
