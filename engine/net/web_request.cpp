/*
 * Builds GET and POST requests, looks up response headers, and implements the requester's hold on
 * a transfer shared with the worker thread. Until a response is stored, dropping or overwriting a
 * handle goes through cancel(), which flags the transfer, clears its completion and wakes the
 * worker. detach() lets go without the flag, so the transfer carries on.
 */
#include "engine/net/web_request.hpp"

#include <algorithm>

#include "engine/net/web_transfer.hpp"

namespace engine {

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
  // Folds only ASCII A to Z, whatever the locale, so "Content-Type" equals "content-type" while
  // other bytes must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

WebRequest WebRequest::get(std::string url) {
  WebRequest request;
  request.url = std::move(url);
  return request;
}

WebRequest WebRequest::post(std::string url, std::string body, std::string contentType) {
  WebRequest request;
  request.url = std::move(url);
  request.method = Method::Post;
  request.body = std::move(body);
  if (!contentType.empty()) request.headers.push_back({"Content-Type", std::move(contentType)});
  return request;
}

std::optional<std::string> WebResponse::header(std::string_view name) const {
  for (const auto& h : headers)
    if (sameWithoutCase(h.name, name)) return h.value;
  return std::nullopt;
}

WebRequestHandle::WebRequestHandle(std::shared_ptr<detail::WebTransfer> transfer)
    : transfer_(std::move(transfer)) {}

WebRequestHandle& WebRequestHandle::operator=(WebRequestHandle&& other) noexcept {
  // Without this test a self-move would cancel the handle's own request.
  if (this != &other) {
    cancel();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

WebRequestHandle::~WebRequestHandle() {
  cancel();
}

void WebRequestHandle::cancel() {
  if (!transfer_) return;
  // A stored response means the completion has already run, so only the hold is dropped.
  if (!transfer_->response) {
    transfer_->cancelled = true;
    // Whatever the completion holds (the requester's objects) goes now, on this thread.
    transfer_->onComplete = nullptr;
    detail::wakeWebWorker();
  }
  transfer_.reset();
}

void WebRequestHandle::detach() {
  transfer_.reset();
}

bool WebRequestHandle::isDone() const {
  return transfer_ && transfer_->response.has_value();
}

const WebResponse* WebRequestHandle::response() const {
  return isDone() ? &*transfer_->response : nullptr;
}

}  // namespace engine
