#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebHeader {
  std::string name;
  std::string value;
  bool operator==(const WebHeader&) const = default;
};

// What to send. Only http and https addresses are fetched, TLS certificates and host names are
// always verified, and redirects are followed (up to 5, http and https only).
struct WebRequest {
  enum class Method { Get, Post };

  std::string url;
  Method method = Method::Get;
  std::vector<WebHeader> headers;
  std::string body;                           // sent with Post
  std::chrono::milliseconds timeout{30'000};  // the whole exchange, connection included

  static WebRequest get(std::string url);
  static WebRequest post(std::string url, std::string body, std::string contentType);
};

struct WebResponse {
  enum class Result {
    Success,       // an answer with a status below 400
    HttpError,     // an answer with a status of 400 or more; its body is kept
    NetworkError,  // no answer: refused, unreachable, TLS failure, timeout, bad request
  };

  Result result = Result::NetworkError;
  long status = 0;  // the HTTP status of the last answer, 0 when there was none
  std::string body;
  std::vector<WebHeader> headers;  // of the last answer, in order
  std::string error;               // empty on success
  bool timedOut = false;

  bool succeeded() const { return result == Result::Success; }
  // The first header of that name, compared without case.
  std::optional<std::string> header(std::string_view name) const;
};

namespace detail {
struct WebTransfer;
}

// The requester's hold on a request in flight. Dropping it (the requester died) or calling
// cancel() aborts the transfer and guarantees the completion is never called; detach() lets
// the request finish on its own. Main thread only.
class [[nodiscard]] WebRequestHandle {
 public:
  WebRequestHandle() = default;
  explicit WebRequestHandle(std::shared_ptr<detail::WebTransfer> transfer);
  WebRequestHandle(WebRequestHandle&&) noexcept = default;
  WebRequestHandle& operator=(WebRequestHandle&& other) noexcept;
  WebRequestHandle(const WebRequestHandle&) = delete;
  WebRequestHandle& operator=(const WebRequestHandle&) = delete;
  ~WebRequestHandle();

  void cancel();
  void detach();

  // True once the completion has run on the main thread; response() is then the answer.
  // A routine waits on it with co_await waitUntil([&] { return request.isDone(); }).
  bool isDone() const;
  const WebResponse* response() const;
  explicit operator bool() const { return transfer_ != nullptr; }

 private:
  std::shared_ptr<detail::WebTransfer> transfer_;
};

// Sends requests on one worker thread; the completion runs on the main thread through the
// MainThread queue, after the transfer ends.
class WebClient {
 public:
  using Completion = std::function<void(const WebResponse&)>;

  static WebRequestHandle send(WebRequest request, Completion onComplete = {});

  // Transfers the worker has not finished yet.
  static std::size_t inFlight();

  // Aborts every transfer and stops the worker; completions not yet delivered never run. The
  // next send() starts a new worker.
  static void shutdown();
};

}  // namespace engine
