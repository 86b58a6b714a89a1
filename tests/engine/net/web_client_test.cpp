/*
 * Runs the web client against a small HTTP server on the loopback interface, so every exchange is
 * a real one without leaving the machine. A request is sent from the test thread, its completion
 * is posted to the MainThread queue, and it runs only when the test drains that queue. The handle
 * returned by send stands for the requester: destroying it drops the completion and aborts a
 * running transfer, unless it was detached. The tests cover successful answers, the kinds of
 * failure, refused requests, cancelling and shutdown.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/net/main_thread.hpp"
#include "engine/net/reachability.hpp"
#include "engine/net/web_request.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/loopback_http_server.hpp"

using namespace engine;
using testing_support::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// Only a safety net for a broken build: every wait below ends as soon as its event happens.
constexpr auto kLimit = 20s;

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::reset(); }
  // The client is stopped before the queue is reset, so that no transfer still running can post
  // into the queue after it was emptied for the next test.
  void TearDown() override {
    WebClient::shutdown();
    MainThread::reset();
  }

  // Plays frames the way the game does: the test thread is the main thread and drains.
  static void drainUntil(const std::function<bool()>& done) {
    while (!done()) {
      // A failed ASSERT returns from this helper only, so the caller goes on and must cope with a
      // condition that was never met.
      ASSERT_TRUE(MainThread::waitForPosted(kLimit)) << "no completion arrived";
      MainThread::drain();
    }
  }

  // Sends a request and plays frames until its answer is in. The callback writes to a local by
  // reference, which is sound because the handle lives in the same scope and the completion runs
  // inside drainUntil.
  static WebResponse fetch(WebRequest request) {
    std::optional<WebResponse> answer;
    WebRequestHandle handle =
        WebClient::send(std::move(request), [&](const WebResponse& r) { answer = r; });
    drainUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(handle.isDone());
    // If the wait gave up, an empty response is returned, and the caller's own checks fail instead
    // of an empty optional being read.
    return answer.value_or(WebResponse{});
  }
};

LoopbackHttpServer::Response ok(std::string body) {
  LoopbackHttpServer::Response response;
  response.body = std::move(body);
  return response;
}

TEST_F(WebClientTest, GetDeliversStatusBodyAndHeadersOnTheMainThread) {
  LoopbackHttpServer server([](const auto& request) {
    auto response = ok("progress noted for " + request.target);
    response.headers.push_back({"X-Served-By", "loopback"});
    return response;
  });
  std::optional<WebResponse> answer;
  std::thread::id ranOn;
  WebRequestHandle handle = WebClient::send(
      WebRequest::get(server.url("/game_progress?game_id=com.splashdown.game&gaid=&score=10")),
      [&](const WebResponse& r) {
        answer = r;
        ranOn = std::this_thread::get_id();
      });
  // This waits for the post but does not drain, so the next two checks see the moment when the
  // answer has arrived and has not been delivered.
  ASSERT_TRUE(MainThread::waitForPosted(kLimit));
  EXPECT_FALSE(answer) << "the completion waits for the main thread's drain";
  EXPECT_FALSE(handle.isDone());
  drainUntil([&] { return answer.has_value(); });

  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(answer->result, WebResponse::Result::Success);
  EXPECT_TRUE(answer->succeeded());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body,
            "progress noted for /game_progress?game_id=com.splashdown.game&gaid=&score=10");
  // The server sent "X-Served-By"; the lookup ignores case, as HTTP header names do.
  EXPECT_EQ(answer->header("x-served-by"), "loopback");
  EXPECT_TRUE(answer->error.empty());
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(handle.response()->body, answer->body);

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_TRUE(requests[0].body.empty());
}

TEST_F(WebClientTest, PostSendsItsBodyAndHeaders) {
  LoopbackHttpServer server([](const auto&) { return ok("stored"); });
  // 11 + 5000 + 2 = 5013 bytes, so the server has to put the body together from several reads.
  std::string body = "{\"events\":[" + std::string(5000, ' ') + "]}";  // more than one packet
  WebRequest request = WebRequest::post(server.url("/collect"), body, "application/json");
  request.headers.push_back({"X-Api-Key", "k-123"});
  WebResponse answer = fetch(request);
  EXPECT_TRUE(answer.succeeded()) << answer.error;
  EXPECT_EQ(answer.body, "stored");

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/collect");
  EXPECT_EQ(requests[0].body, body);
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].header("X-Api-Key"), "k-123");
  // "Expect: 100-continue" would make the client hold back the body until the server agrees, and a
  // simple server may never reply to it.
  EXPECT_EQ(requests[0].header("Expect"), std::nullopt);
}

// The space is sent as %20, while the "?", "&" and "=" that give the query its structure pass
// through unchanged.
TEST_F(WebClientTest, UnescapedSpacesInTheAddressStillReachTheServer) {
  LoopbackHttpServer server([](const auto&) { return ok(""); });
  WebResponse answer =
      fetch(WebRequest::get(server.url("/stats?level=Forest 3&is_new_record=True")));
  EXPECT_TRUE(answer.succeeded()) << answer.error;
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/stats?level=Forest%203&is_new_record=True");
}

// The exchange itself worked, so the result is HttpError and not NetworkError, and the body stays
// readable for the caller.
TEST_F(WebClientTest, AnHttpErrorKeepsStatusAndBody) {
  LoopbackHttpServer server([](const auto&) {
    LoopbackHttpServer::Response response;
    response.status = 404;
    response.body = "no such game";
    return response;
  });
  WebResponse answer = fetch(WebRequest::get(server.url("/missing")));
  EXPECT_EQ(answer.result, WebResponse::Result::HttpError);
  EXPECT_FALSE(answer.succeeded());
  EXPECT_EQ(answer.status, 404);
  EXPECT_EQ(answer.body, "no such game");
  EXPECT_EQ(answer.error, "HTTP 404");
}

TEST_F(WebClientTest, RedirectsAreFollowed) {
  // The handler needs the server's own address, which is not known until the server is
  // constructed. It captures this pointer by reference, and the pointer is set before the first
  // request is sent.
  LoopbackHttpServer* self = nullptr;
  LoopbackHttpServer server([&](const auto& request) {
    if (request.target == "/old") {
      LoopbackHttpServer::Response response;
      response.status = 302;
      response.headers.push_back({"Location", self->url("/new")});
      return response;
    }
    return ok("arrived");
  });
  self = &server;
  WebResponse answer = fetch(WebRequest::get(server.url("/old")));
  EXPECT_TRUE(answer.succeeded()) << answer.error;
  // The caller sees the status of the final answer, not the 302 that led to it.
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "arrived");
}

// A port that was just in use and is now closed refuses connections.
std::uint16_t closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port is left at 0, which asks the system to pick a free one; getsockname then reads back
  // the choice.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  // The port is stored in network byte order and has to be converted before it is put in an
  // address.
  return ntohs(address.sin_port);
}

TEST_F(WebClientTest, NoServerIsANetworkError) {
  WebResponse answer =
      fetch(WebRequest::get("http://127.0.0.1:" + std::to_string(closedPort()) + "/"));
  EXPECT_EQ(answer.result, WebResponse::Result::NetworkError);
  // Status 0 marks that no HTTP answer came at all, which tells this apart from an error status
  // sent by a server.
  EXPECT_EQ(answer.status, 0);
  EXPECT_FALSE(answer.error.empty());
  EXPECT_FALSE(answer.timedOut);
}

TEST_F(WebClientTest, AServerThatNeverAnswersTimesOut) {
  LoopbackHttpServer server([](const auto&) {
    LoopbackHttpServer::Response response;
    // The server takes the request and keeps the connection open without answering, so only the
    // client's own timeout can end it.
    response.hold = true;
    return response;
  });
  WebRequest request = WebRequest::get(server.url("/slow"));
  // Short, to keep the test quick, yet far below kLimit, so the wait ends through the timeout and
  // not through the safety net.
  request.timeout = 200ms;
  WebResponse answer = fetch(request);
  EXPECT_EQ(answer.result, WebResponse::Result::NetworkError);
  EXPECT_TRUE(answer.timedOut);
  EXPECT_FALSE(answer.error.empty());
}

// HTTP ends each header line with a line break, so a break inside an address or header value would
// start a new header. Such requests, and schemes other than HTTP, fail before anything is sent,
// but still through the normal completion, so callers need only one error path.
TEST_F(WebClientTest, RequestsThatOutsideTextCouldBendAreRefused) {
  LoopbackHttpServer server([](const auto&) { return ok("should not be asked"); });
  struct Case {
    const char* name;
    WebRequest request;
  };
  std::vector<Case> cases;
  cases.push_back({"file scheme", WebRequest::get("file:///etc/passwd")});
  cases.push_back({"no scheme", WebRequest::get("127.0.0.1:" + std::to_string(server.port()))});
  cases.push_back({"ftp scheme", WebRequest::get("ftp://127.0.0.1/")});
  cases.push_back({"line break in address", WebRequest::get(server.url("/a\r\nX-Evil: 1"))});
  WebRequest injected = WebRequest::get(server.url("/"));
  injected.headers.push_back({"X-Name", "value\r\nX-Evil: 1"});
  cases.push_back({"line break in header", injected});
  WebRequest badName = WebRequest::get(server.url("/"));
  badName.headers.push_back({"X-Evil: 1\r\nX", "v"});
  cases.push_back({"colon in header name", badName});

  // The log capture is created anew for each case, so a message from an earlier case cannot
  // satisfy the check.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    WebResponse answer = fetch(c.request);
    EXPECT_EQ(answer.result, WebResponse::Result::NetworkError);
    EXPECT_FALSE(answer.error.empty());
    EXPECT_TRUE(log.contains("request refused")) << log.joined();
  }
  // The server was reachable the whole time, so an empty list shows that the refusal happened on
  // the client's side.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebClientTest, ARequesterThatDiesAbortsTheTransferAndIsNeverCalled) {
  LoopbackHttpServer server([](const auto& request) {
    LoopbackHttpServer::Response response;
    // Only "/hold" stays open; the same server answers the later "/after" normally.
    response.hold = request.target == "/hold";
    response.body = "late";
    return response;
  });
  bool called = false;
  {
    WebRequestHandle handle =
        WebClient::send(WebRequest::get(server.url("/hold")), [&](const auto&) { called = true; });
    // Waiting until the server has the request makes sure the handle dies during a transfer and
    // not before it has begun.
    ASSERT_TRUE(server.waitForRequests(1, kLimit));
  }  // the requester goes away
  EXPECT_TRUE(server.waitForAbandoned(1, kLimit)) << "the connection is dropped, not left open";

  // A later request to the same server completes; the dead one never reports.
  WebResponse after = fetch(WebRequest::get(server.url("/after")));
  EXPECT_TRUE(after.succeeded()) << after.error;
  // One more drain gives a completion of the dead request, had one been queued, its chance to run
  // before the flag is checked.
  MainThread::drain();
  EXPECT_FALSE(called);
  EXPECT_EQ(WebClient::inFlight(), 0u);
}

// Here the transfer has already finished, so there is nothing left to abort; the queued action
// itself must notice that its handle is gone.
TEST_F(WebClientTest, ACompletionAlreadyQueuedIsDroppedWhenTheRequesterDies) {
  LoopbackHttpServer server([](const auto&) { return ok("done"); });
  bool called = false;
  // Held by pointer so that the test can destroy the handle at a chosen moment.
  auto handle = std::make_unique<WebRequestHandle>(
      WebClient::send(WebRequest::get(server.url("/")), [&](const auto&) { called = true; }));
  ASSERT_TRUE(MainThread::waitForPosted(kLimit));  // the answer is in, waiting for the frame
  handle.reset();
  MainThread::drain();
  EXPECT_FALSE(called);
}

// The handle is a temporary that dies at the end of the statement. Without detach that would
// cancel the request, as in the two tests above.
TEST_F(WebClientTest, ADetachedRequestStillCompletes) {
  LoopbackHttpServer server([](const auto&) { return ok("fire and forget"); });
  std::optional<std::string> body;
  WebClient::send(WebRequest::get(server.url("/")), [&](const WebResponse& r) {
    body = r.body;
  }).detach();
  drainUntil([&] { return body.has_value(); });
  EXPECT_EQ(body, "fire and forget");
}

TEST_F(WebClientTest, ManyRequestsInFlightAllComplete) {
  LoopbackHttpServer server([](const auto& request) { return ok(request.target); });
  constexpr int kCount = 20;
  std::vector<std::string> bodies;
  // The handles must outlive the drain below, since dropping one would cancel its request and the
  // count would never reach 20.
  std::vector<WebRequestHandle> handles;
  // Appended rather than "/" + ...: GCC 12 at -O3 warns falsely about the prepend's copy.
  auto pathOf = [](int i) { return std::string("/").append(std::to_string(i)); };
  for (int i = 0; i < kCount; ++i)
    handles.push_back(WebClient::send(WebRequest::get(server.url(pathOf(i))),
                                      [&](const WebResponse& r) { bodies.push_back(r.body); }));
  drainUntil([&] { return bodies.size() == kCount; });
  // Requests in flight together may finish in any order, so both lists are sorted. The order is
  // that of text, with "/10" before "/2", which does not matter as long as both sides use it.
  std::sort(bodies.begin(), bodies.end());
  std::vector<std::string> expected;
  for (int i = 0; i < kCount; ++i)
    expected.push_back(pathOf(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(bodies, expected);
}

// The handle stays alive here, so it is shutdown and not a dying requester that drops the
// callback.
TEST_F(WebClientTest, ShutdownDropsUndeliveredCompletionsAndTheNextSendStartsAgain) {
  LoopbackHttpServer server([](const auto& request) {
    LoopbackHttpServer::Response response;
    response.hold = request.target == "/hold";
    return response;
  });
  bool called = false;
  WebRequestHandle held =
      WebClient::send(WebRequest::get(server.url("/hold")), [&](const auto&) { called = true; });
  ASSERT_TRUE(server.waitForRequests(1, kLimit));
  WebClient::shutdown();
  EXPECT_EQ(WebClient::inFlight(), 0u);
  EXPECT_TRUE(server.waitForAbandoned(1, kLimit));
  // Sending after shutdown needs no explicit restart. The fetch also drains the queue, so a
  // leftover completion of the held request would have set the flag by now.
  EXPECT_TRUE(fetch(WebRequest::get(server.url("/again"))).succeeded());
  EXPECT_FALSE(called);
}

TEST(NetworkReachability, CanBePinned) {
  NetworkReachability::setOverride(Reachability::NotReachable);
  EXPECT_FALSE(NetworkReachability::isReachable());
  NetworkReachability::setOverride(Reachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(NetworkReachability::isReachable());
  EXPECT_EQ(NetworkReachability::current(), Reachability::ReachableViaCarrierDataNetwork);
  // The override is static, so it is removed again to keep the pinned value from leaking into
  // later tests.
  NetworkReachability::setOverride(std::nullopt);
}

}  // namespace
