/*
 * One background thread polls a wake pipe, the listening socket and the held connections. A new
 * connection is read into a full request, passed to the handler, recorded, and then either
 * answered and closed or held open. The recorded requests and the abandoned count are shared with
 * the test's threads under one mutex, and a condition variable announces changes to them. Stopping
 * wakes the thread through the pipe and joins it before the sockets are closed.
 */
#include "tests/support/loopback_http_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(begin, end - begin + 1));
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

void sendAll(int fd, std::string_view data) {
  // send() may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns a
  // client that has gone into an error return instead of a SIGPIPE that would end the test
  // process.
  while (!data.empty()) {
    ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<std::string> LoopbackHttpServer::Request::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (sameWithoutCase(key, name)) return value;
  return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname() below reads the choice back into address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 128) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe2(wake_, O_CLOEXEC) != 0) {
    throw std::runtime_error("loopback server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because run() uses the sockets and the pipe at once.
  thread_ = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop();
}

// Can be called again: the thread is then no longer joinable and the descriptors are -1. It must
// not be called from the handler, as the server thread would be joining itself.
void LoopbackHttpServer::stop() {
  if (thread_.joinable()) {
    char byte = 1;
    // The byte is never read, so the pipe stays readable and wakes the poll in run() even after
    // readRequest() has seen it.
    ssize_t ignored = write(wake_[1], &byte, 1);
    (void)ignored;
    thread_.join();
  }
  // held_ has no lock, so it is touched here only after the join. Connections closed here do not
  // count as abandoned.
  for (int fd : held_)
    close(fd);
  held_.clear();
  for (int* fd : {&listener_, &wake_[0], &wake_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

std::string LoopbackHttpServer::url(std::string_view pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  std::lock_guard guard(lock_);
  return requests_;
}

int LoopbackHttpServer::abandonedConnections() const {
  std::lock_guard guard(lock_);
  return abandoned_;
}

bool LoopbackHttpServer::waitForAbandoned(int count, std::chrono::milliseconds limit) {
  std::unique_lock guard(lock_);
  // The condition is tested before waiting, so connections abandoned before the call count as
  // well.
  return changed_.wait_for(guard, limit, [&] { return abandoned_ >= count; });
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) {
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, limit, [&] { return requests_.size() >= count; });
}

void LoopbackHttpServer::run() {
  for (;;) {
    // Rebuilt on each turn because held_ changes. The pipe is at index 0 and the listener at 1, so
    // held connections start at 2.
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (int fd : held_)
      watched.push_back({fd, POLLIN, 0});
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents != 0) return;
    for (std::size_t i = 2; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      char scratch[256];
      // Further bytes from a held client are read and dropped; otherwise poll() would keep
      // returning at once. Zero or an error means that the client is gone.
      if (recv(watched[i].fd, scratch, sizeof scratch, 0) > 0) continue;
      close(watched[i].fd);
      held_.erase(std::find(held_.begin(), held_.end(), watched[i].fd));
      std::lock_guard guard(lock_);
      ++abandoned_;
      changed_.notify_all();
    }
    if (watched[1].revents & POLLIN) {
      int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      // Runs on this thread, so other clients wait in the listen queue and held connections go
      // unwatched until it returns.
      if (connection >= 0) serve(connection);
    }
  }
}

void LoopbackHttpServer::serve(int connection) {
  Request request;
  if (!readRequest(connection, request)) {
    close(connection);
    return;
  }
  // Called without the lock, so the handler may call requests(), which does not yet include this
  // request. It must not throw, since an exception leaving the thread ends the process.
  Response response = handler_(request);
  {
    std::lock_guard guard(lock_);
    // Recorded after the handler but before the answer, so waitForRequests() can return before the
    // client has its response.
    requests_.push_back(request);
    changed_.notify_all();
  }
  if (response.hold) {
    held_.push_back(connection);
    return;
  }
  std::string head =
      "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
  for (const auto& [key, value] : response.headers)
    head += key + ": " + value + "\r\n";
  // Added for every answer, so the handler should not set this header itself. For HEAD it still
  // gives the size of the body that is left out.
  head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  sendAll(connection, head);
  if (request.method != "HEAD") sendAll(connection, response.body);
  shutdown(connection, SHUT_WR);
  close(connection);
}

// Reads one request: the head up to the blank line, then a body of Content-Length bytes.
// Gives up when the client goes away or the server is told to stop.
bool LoopbackHttpServer::readRequest(int connection, Request& request) {
  std::string data;
  std::size_t headEnd = std::string::npos;
  std::size_t bodyLength = 0;
  for (;;) {
    // With the blank line found at 60 and a Content-Length of 10, reading goes on until 60 + 4 +
    // 10 = 74 bytes are there.
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) break;
    pollfd watched[2] = {{connection, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) continue;
    if (watched[1].revents != 0) return false;
    char buffer[4096];
    ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
    // The whole of data is searched after each read, since the blank line may be split between two
    // of them.
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      std::string_view head(data.data(), headEnd);
      std::size_t lineEnd = head.find("\r\n");
      std::string_view first = head.substr(0, lineEnd);
      std::size_t space = first.find(' ');
      // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4,
      // "/a".
      std::size_t second = first.find(' ', space + 1);
      request.method = std::string(first.substr(0, space));
      request.target = std::string(first.substr(space + 1, second - space - 1));
      while (lineEnd != std::string_view::npos) {
        std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view line = head.substr(
            start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        request.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
      }
      // Without this header the body length stays 0 and the request ends at the blank line.
      if (auto length = request.header("Content-Length"))
        bodyLength = std::strtoul(length->c_str(), nullptr, 10);
    }
  }
  request.body = data.substr(headEnd + 4, bodyLength);
  return true;
}

}  // namespace testing_support
