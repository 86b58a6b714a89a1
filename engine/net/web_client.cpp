/*
 * Runs HTTP requests on one background thread and brings their results back to the main thread.
 * WebClient::send wraps the request in a shared WebTransfer and queues it for the worker, which
 * checks it, drives it through curl and fills in its answer from the callbacks. The finished
 * transfer is posted to MainThread, where its completion runs unless it was cancelled. The worker
 * starts with the first send, and a send after shutdown starts a new one.
 */
#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/net/main_thread.hpp"
#include "engine/net/web_request.hpp"
#include "engine/net/web_transfer.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

using detail::WebTransfer;

constexpr std::string_view kLog = "WebClient";

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithWithoutCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != prefix[i]) return false;
  return true;
}

bool hasControlCharacter(std::string_view text) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative and count as below
  // 0x20, refusing UTF-8 text.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Addresses are built by pasting values in unescaped; a space is the one such character curl
// would refuse, so it is escaped here.
std::string escapeSpaces(std::string_view url) {
  // "a b" becomes "a%20b"; a "%20" already there passes unchanged.
  std::string out;
  for (char c : url) {
    if (c == ' ')
      out += "%20";
    else
      out += c;
  }
  return out;
}

// A request that outside text could bend (another scheme, a smuggled header line) is refused
// before curl sees it.
std::string refusal(const WebRequest& request) {
  if (!startsWithWithoutCase(request.url, "http://") &&
      !startsWithWithoutCase(request.url, "https://"))
    return "only http and https addresses are fetched";
  if (hasControlCharacter(request.url)) return "the address holds control characters";
  for (const auto& h : request.headers) {
    // A colon inside the name would move the point where the header line splits into name and
    // value.
    bool badName = h.name.empty() || h.name.find_first_of(": ") != std::string::npos ||
                   hasControlCharacter(h.name);
    if (badName || hasControlCharacter(h.value)) return "malformed header \"" + h.name + "\"";
  }
  // An empty string means the request is accepted.
  return {};
}

std::string trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

// curl takes any return value other than the number of bytes offered as a write error and ends the
// transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  if (transfer->cancelled) return 0;  // aborts the transfer
  transfer->answer.body.append(data, size * count);
  return size * count;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    transfer->answer.headers.clear();  // a new answer begins (after a redirect or a 100)
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    transfer->answer.headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
  }
  return size * count;
}

// A non-zero return aborts the transfer, which lets a cancel take effect even while no body data
// arrives.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebTransfer*>(user)->cancelled ? 1 : 0;
}

// What must live as long as the curl handle: curl keeps pointers to the error buffer and the
// header list, and its callbacks point into the transfer. Held by unique_ptr, so the buffer's
// address stays put when the vector of active transfers grows.
struct Active {
  std::shared_ptr<WebTransfer> transfer;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  char error[CURL_ERROR_SIZE] = {};
};

void deliver(std::shared_ptr<WebTransfer> transfer) {
  MainThread::post([transfer = std::move(transfer)] {
    // Checked again here because a cancel may come between the post and the drain.
    if (transfer->cancelled) return;
    transfer->response = std::move(transfer->answer);
    // Moved into a local so that whatever the completion captured is let go when this action ends,
    // not when the last handle to the transfer goes.
    WebClient::Completion completion = std::move(transfer->onComplete);
    transfer->onComplete = nullptr;
    if (completion) completion(*transfer->response);
  });
}

// A refused request takes the same path as a finished one, so its completion also runs from the
// main thread's queue and never inside send().
void failAtOnce(std::shared_ptr<WebTransfer> transfer, std::string error) {
  Log::warning(kLog, "WebClient: request refused: " + error);
  transfer->answer.result = WebResponse::Result::NetworkError;
  transfer->answer.error = std::move(error);
  deliver(std::move(transfer));
}

// One thread runs every transfer through a curl multi handle; send() and cancel() wake it.
class Worker {
 public:
  Worker() : multi_(curl_multi_init()), thread_([this] { run(); }) {}

  // The thread must be joined before the multi handle is cleaned up, since run() uses it until its
  // last step.
  ~Worker() {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  void submit(std::shared_ptr<WebTransfer> transfer) {
    {
      std::lock_guard guard(lock_);
      incoming_.push_back(std::move(transfer));
    }
    ++inFlight_;
    curl_multi_wakeup(multi_);
  }

  void wake() { curl_multi_wakeup(multi_); }
  std::size_t inFlight() const { return inFlight_; }

 private:
  void run() {
    for (;;) {
      std::vector<std::shared_ptr<WebTransfer>> arrived;
      {
        std::lock_guard guard(lock_);
        if (stopping_) break;
        // Taken in one swap so that the transfers are set up outside the lock and submit() is not
        // held up meanwhile.
        arrived.swap(incoming_);
      }
      for (auto& transfer : arrived)
        begin(std::move(transfer));
      dropCancelled();
      int running = 0;
      curl_multi_perform(multi_, &running);
      collectFinished();
      // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
      // before the poll starts makes it return at once, so a submit that comes after the swap
      // above is not left waiting.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // On stopping, running and queued transfers are dropped without a completion, but are still
    // taken off the count.
    while (!active_.empty())
      release(active_.begin());
    std::lock_guard guard(lock_);
    inFlight_ -= incoming_.size();
    incoming_.clear();
  }

  // Each early return lowers the count itself, because release() does so only for transfers that
  // reached active_.
  void begin(std::shared_ptr<WebTransfer> transfer) {
    if (transfer->cancelled) {
      --inFlight_;
      return;
    }
    if (std::string why = refusal(transfer->request); !why.empty()) {
      --inFlight_;
      failAtOnce(std::move(transfer), why);
      return;
    }
    auto active = std::make_unique<Active>();
    active->easy = curl_easy_init();
    if (active->easy == nullptr) {
      --inFlight_;
      failAtOnce(std::move(transfer), "cannot create a transfer");
      return;
    }
    const WebRequest& request = transfer->request;
    CURL* easy = active->easy;
    WebTransfer* raw = transfer.get();
    active->url = escapeSpaces(request.url);
    curl_easy_setopt(easy, CURLOPT_URL, active->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get their own limit, so a server cannot lead the transfer on to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not work well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // With zero or less, curl's default stays: no limit on the total time.
    if (request.timeout.count() > 0)
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, raw);
    // curl leaves the progress callback uncalled unless this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (request.method == WebRequest::Method::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      // curl does not copy the body; it stays valid because the Active entry holds the transfer.
      // The size set above lets the body contain zero bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      // Without this curl holds a larger body back for a second waiting for "100 Continue".
      active->headers = curl_slist_append(active->headers, "Expect:");
    }
    for (const auto& h : request.headers)
      active->headers = curl_slist_append(active->headers, (h.name + ": " + h.value).c_str());
    if (active->headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    active->transfer = std::move(transfer);
    curl_multi_add_handle(multi_, easy);
    active_.push_back(std::move(active));
  }

  void dropCancelled() {
    for (auto it = active_.begin(); it != active_.end();) {
      if ((*it)->transfer->cancelled)
        it = release(it);
      else
        ++it;
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active_.begin(), active_.end(),
                             [&](const auto& a) { return a->easy == message->easy_handle; });
      if (it == active_.end()) continue;
      // Copied out now, because the message does not survive the removal of its handle in
      // release().
      CURLcode code = message->data.result;
      Active& done = **it;
      WebResponse& answer = done.transfer->answer;
      curl_easy_getinfo(done.easy, CURLINFO_RESPONSE_CODE, &answer.status);
      if (code != CURLE_OK) {
        answer.result = WebResponse::Result::NetworkError;
        // curl does not fill the buffer for every failure, so the general text for the code stands
        // in when it is empty.
        answer.error = done.error[0] != '\0' ? done.error : curl_easy_strerror(code);
        answer.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      } else if (answer.status >= 400) {
        // curl itself reports an HTTP error status as a completed transfer, so 404 arrives here
        // with CURLE_OK and becomes "HTTP 404". The body and headers received are kept.
        answer.result = WebResponse::Result::HttpError;
        answer.error = "HTTP " + std::to_string(answer.status);
      } else {
        answer.result = WebResponse::Result::Success;
      }
      // Counted out before the completion is posted, so a completed request is never in flight.
      std::shared_ptr<WebTransfer> transfer = done.transfer;
      // Destroys the Active entry, so done must not be used after this; the copy above keeps the
      // transfer alive.
      release(it);
      if (!transfer->cancelled) deliver(std::move(transfer));
    }
  }

  // Takes the handle out of the multi handle before freeing it, and frees the header list only
  // once no handle refers to it. Returns the entry after the erased one, so a loop can go on from
  // there.
  std::vector<std::unique_ptr<Active>>::iterator release(
      std::vector<std::unique_ptr<Active>>::iterator it) {
    curl_multi_remove_handle(multi_, (*it)->easy);
    curl_easy_cleanup((*it)->easy);
    curl_slist_free_all((*it)->headers);
    --inFlight_;
    return active_.erase(it);
  }

  std::mutex lock_;
  std::vector<std::shared_ptr<WebTransfer>> incoming_;
  bool stopping_ = false;
  std::atomic<std::size_t> inFlight_{0};
  std::vector<std::unique_ptr<Active>> active_;  // worker thread only
  CURLM* multi_ = nullptr;
  // Declared last so that it starts after the other members are ready: run() uses them at once.
  std::thread thread_;
};

// Built on first use, after the log, so that at exit the worker stops while the log still
// exists.
struct Service {
  Service() {
    Log::enabled(kLog);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  ~Service() {
    // The worker's curl handles must be gone before curl's global state is.
    worker.reset();
    curl_global_cleanup();
  }
  // Guards the worker pointer. Callers hold it while using the worker, so shutdown() cannot take
  // it away in the middle of a call.
  std::mutex lock;
  std::unique_ptr<Worker> worker;
};

Service& service() {
  static Service s;
  return s;
}

}  // namespace

namespace detail {

void wakeWebWorker() {
  Service& s = service();
  std::lock_guard guard(s.lock);
  if (s.worker) s.worker->wake();
}

}  // namespace detail

WebRequestHandle WebClient::send(WebRequest request, Completion onComplete) {
  auto transfer = std::make_shared<WebTransfer>();
  transfer->request = std::move(request);
  transfer->onComplete = std::move(onComplete);
  Service& s = service();
  std::lock_guard guard(s.lock);
  if (!s.worker) s.worker = std::make_unique<Worker>();
  s.worker->submit(transfer);
  return WebRequestHandle(transfer);
}

std::size_t WebClient::inFlight() {
  Service& s = service();
  std::lock_guard guard(s.lock);
  return s.worker ? s.worker->inFlight() : 0;
}

void WebClient::shutdown() {
  std::unique_ptr<Worker> stopped;
  {
    Service& s = service();
    std::lock_guard guard(s.lock);
    // Only the pointer is taken under the lock; the join happens below, outside it, so other calls
    // need not wait for the thread to end.
    stopped = std::move(s.worker);
  }
  stopped.reset();
}

}  // namespace engine
