/*
 * Runs the HTTP client against a loopback server and checks what reaches its callbacks. A request
 * goes out through send, a response lands in the main-thread queue, and the callback runs when a
 * test drains that queue, so the tests pump it themselves. Outcome records the callbacks for one
 * request and is what most checks read. Client and queue are shared by the whole process, so the
 * fixture empties the queue before each test, and shuts the client down and drains again after it.
 */
#include "LocalHttpServer.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::MainThreadQueue;

// Drains the main-thread queue until `done` holds, in short bounded steps.
template <class Predicate>
bool pumpUntil(Predicate done) {
    // 4000 rounds of 5 ms give at least 20 s before giving up, so the timeouts set on requests
    // must stay well below that.
    for (int i = 0; i < 4000; ++i) {
        MainThreadQueue::getInstance().drain();
        // Tested after the drain, so a callback that ran in this same round already counts.
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Waits for the worker to queue something, without running it.
bool waitForQueued() {
    for (int i = 0; i < 4000; ++i) {
        // Only looks at the count. Draining here would deliver the response that the cancel test
        // needs to find still queued.
        if (MainThreadQueue::getInstance().pending() > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A port that is bound but not listening: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        // The port field is still 0, so bind picks a free port and getsockname writes the chosen
        // one back into address. If any step fails, m_port stays 0, which is what ok() tests.
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() {
        // The socket stays open for the object's lifetime, which keeps the port taken so that no
        // other program can start listening on it mid-test.
        if (m_fd >= 0) ::close(m_fd);
    }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    [[nodiscard]] bool ok() const { return m_port != 0; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// Records every callback the client makes for one request.
struct Outcome {
    int calls = 0;
    HttpResponse last;

    // The callback holds a pointer to this Outcome, so the object must neither move nor die until
    // the callback has run or its request has been cancelled or shut down.
    HttpRequest request(const std::string& url, const std::string& tag) {
        HttpRequest r;
        r.url = url;
        r.tag = tag;
        r.callback = [this](const HttpResponse& response) {
            // Counted as well as stored, because a second callback would overwrite last and
            // otherwise go unnoticed.
            ++calls;
            last = response;
        };
        return r;
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::getInstance().drain(); }
    void TearDown() override {
        // Shutdown comes before the drain, so whatever it leaves in the queue is cleared here and
        // not in the next test.
        HttpClient::getInstance().shutdown();
        MainThreadQueue::getInstance().drain();
    }
};

// Copies by range and not as a C string, so a zero byte in the body would not cut the text short.
std::string bodyText(const HttpResponse& response) {
    return {response.body.begin(), response.body.end()};
}

enum class Target { Answer200, Answer404, Refused, NeverAnswers, LocalFile };

// Expected result for one target. Status 0 with an empty body means no HTTP answer arrived; a 404
// counts as a failure too, but keeps its status and body.
struct OutcomeCase {
    const char* name;
    Target target;
    bool succeeded;
    long status;
    const char* body;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// OutcomeCase.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HttpOutcomeTest, DeliversOneResponseOnTheMainThread) {
    const OutcomeCase& c = GetParam();
    // Optional because two of the targets need no server. LocalHttpServer cannot be copied, so
    // emplace builds it in place.
    std::optional<LocalHttpServer> server;
    RefusingPort refusing;
    std::string url;
    switch (c.target) {
        case Target::Answer200:
            server.emplace(LocalHttpServer::Mode::Answering, 200, "{\"v\":1}");
            break;
        case Target::Answer404:
            server.emplace(LocalHttpServer::Mode::Answering, 404, "not here");
            break;
        case Target::NeverAnswers:
            server.emplace(LocalHttpServer::Mode::Silent);
            break;
        case Target::Refused:
        case Target::LocalFile:
            break;
    }
    if (server) {
        ASSERT_TRUE(server->ok());
        url = server->url("/mirel/version.json");
    } else if (c.target == Target::LocalFile) {
        // Only the web is reachable: a request must never read the device's files.
        url = "file:///etc/hostname";
    } else {
        ASSERT_TRUE(refusing.ok());
        url = refusing.url();
    }

    Outcome outcome;
    HttpRequest request = outcome.request(url, "version");
    // One-second limits make the silent server's case end long before pumpUntil gives up.
    request.connectTimeoutSeconds = 1;
    request.readTimeoutSeconds = 1;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    // Copied out before request.callback is replaced, so the new callback can note the thread and
    // then pass the response on to the recorder.
    auto record = request.callback;
    request.callback = [&, record](const HttpResponse& response) {
        calledOn = std::this_thread::get_id();
        record(response);
    };
    const uint64_t id = HttpClient::getInstance().send(std::move(request));
    EXPECT_NE(id, 0u);

    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(outcome.last.tag, "version");
    EXPECT_EQ(outcome.last.succeeded, c.succeeded);
    EXPECT_EQ(outcome.last.statusCode, c.status);
    EXPECT_EQ(bodyText(outcome.last), c.body);
    // The error text is empty exactly when the request succeeded, so the 404 must carry one as
    // well.
    EXPECT_EQ(outcome.last.error.empty(), c.succeeded) << outcome.last.error;
    if (c.target == Target::NeverAnswers) {
        // The request did reach the server; only the answer was missing.
        ASSERT_EQ(server->requests().size(), 1u);
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test.
        EXPECT_EQ(server->requests()[0].rfind("GET /mirel/version.json HTTP/1.1\r\n", 0), 0u);
    }

    // One more drain after the first callback, to catch a duplicate that was queued behind it.
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(outcome.calls, 1);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, HttpOutcomeTest,
                         ::testing::Values(OutcomeCase{"ok", Target::Answer200, true, 200, "{\"v\":1}"},
                                           OutcomeCase{"notFound", Target::Answer404, false, 404, "not here"},
                                           OutcomeCase{"refused", Target::Refused, false, 0, ""},
                                           OutcomeCase{"readTimeout", Target::NeverAnswers, false, 0, ""},
                                           OutcomeCase{"localFile", Target::LocalFile, false, 0, ""}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// More than a byte a second, for ever: only a deadline on the whole exchange ends it.
TEST_F(HttpClientTest, TricklingServerMeetsTheTotalDeadline) {
    // One byte every 0.4 s is 2.5 bytes a second, and each gap is shorter than the 1 s read limit,
    // so a check for stalled reads alone would not fire.
    LocalHttpServer server(LocalHttpServer::Mode::Trickling);
    ASSERT_TRUE(server.ok());
    Outcome outcome;
    HttpRequest request = outcome.request(server.url("/mirel/version.json"), "version");
    request.connectTimeoutSeconds = 1;
    request.readTimeoutSeconds = 1;
    HttpClient::getInstance().send(std::move(request));
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.last.succeeded);
    EXPECT_FALSE(outcome.last.error.empty());
    EXPECT_GT(outcome.last.body.size(), 0u);  // the bytes did come, just too slowly
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    LocalHttpServer server(LocalHttpServer::Mode::Answering, 200, "stored");
    ASSERT_TRUE(server.ok());
    Outcome outcome;
    HttpRequest request = outcome.request(server.url("/submit"), "post");
    request.method = HttpRequest::Method::Post;
    request.headers = {"Content-Type: application/json", "X-Mirel: 7"};
    // Three kana of three UTF-8 bytes each make this 3020 bytes but only 3014 characters, so a
    // Content-Length counted in characters would fail below.
    request.body = std::string(3000, 'z') + "{\"name\":\"ミレル\"}";
    // Kept for the comparison, since request is moved from on the next line.
    const std::string sent = request.body;
    HttpClient::getInstance().send(std::move(request));

    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.last.succeeded) << outcome.last.error;
    EXPECT_EQ(bodyText(outcome.last), "stored");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& text = requests[0];
    EXPECT_EQ(text.rfind("POST /submit HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(text.find("X-Mirel: 7\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Length: " + std::to_string(sent.size()) + "\r\n"), std::string::npos);
    // An Expect header would have the client wait for an interim reply before sending the body,
    // and this server's modes include none.
    EXPECT_EQ(text.find("Expect:"), std::string::npos);
    // The header block ends at the blank line; adding 4 skips its two CRLF pairs, so the remainder
    // is the body.
    EXPECT_EQ(text.substr(text.find("\r\n\r\n") + 4), sent);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachGetTheirOwnResponse) {
    LocalHttpServer server(LocalHttpServer::Mode::Answering, 200, "same");
    ASSERT_TRUE(server.ok());
    // Sized once and never grown: the callbacks point at the elements, and a reallocation would
    // leave them dangling.
    std::vector<Outcome> outcomes(6);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        HttpClient::getInstance().send(
            outcomes[i].request(server.url("/n" + std::to_string(i)), "t" + std::to_string(i)));
    }
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& o : outcomes) {
            if (o.calls == 0) return false;
        }
        return true;
    }));
    for (size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].calls, 1);
        // Every response has the same body, so the tag is what shows that none was handed to
        // another request's callback.
        EXPECT_EQ(outcomes[i].last.tag, "t" + std::to_string(i));
        EXPECT_TRUE(outcomes[i].last.succeeded);
    }
    EXPECT_EQ(server.requests().size(), outcomes.size());
}

TEST_F(HttpClientTest, EmptyUrlFailsThroughTheQueue) {
    Outcome outcome;
    // No server is needed: the failure has to arrive through the callback like any other result.
    HttpClient::getInstance().send(outcome.request("", "empty"));
    EXPECT_EQ(outcome.calls, 0);  // never from inside send
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.last.succeeded);
    EXPECT_EQ(outcome.last.tag, "empty");
    EXPECT_FALSE(outcome.last.error.empty());
}

TEST_F(HttpClientTest, CancelAfterTheResponseIsQueuedSuppressesTheCallback) {
    LocalHttpServer server(LocalHttpServer::Mode::Answering, 200, "late");
    ASSERT_TRUE(server.ok());
    Outcome cancelled;
    const uint64_t id = HttpClient::getInstance().send(cancelled.request(server.url("/a"), "a"));
    // Once something is queued the transfer is over, so the cancel below has to stop a callback
    // that is already waiting to run.
    ASSERT_TRUE(waitForQueued());
    HttpClient::getInstance().cancel(id);
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(cancelled.calls, 0);

    // The client carries on with later requests.
    Outcome next;
    HttpClient::getInstance().send(next.request(server.url("/b"), "b"));
    ASSERT_TRUE(pumpUntil([&] { return next.calls > 0; }));
    EXPECT_TRUE(next.last.succeeded);
    EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(HttpClientTest, CancelInFlightDropsTheConnection) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    ASSERT_TRUE(server.ok());
    Outcome outcome;
    const uint64_t id = HttpClient::getInstance().send(outcome.request(server.url("/slow"), "slow"));
    // Cancelling before the server has accepted the connection could leave no connection for
    // waitForPeerClose to see closing.
    ASSERT_TRUE(server.waitForConnections(1));
    HttpClient::getInstance().cancel(id);
    // The silent server never closes first, so a close seen here comes from the client giving up
    // the connection.
    EXPECT_TRUE(server.waitForPeerClose());
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(HttpClientTest, ShutdownWithRequestInFlightReturnsAndClientRestarts) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    ASSERT_TRUE(silent.ok());
    Outcome abandoned;
    HttpClient::getInstance().send(abandoned.request(silent.url("/hang"), "hang"));
    ASSERT_TRUE(silent.waitForConnections(1));

    // The server will never answer, so shutdown has to break off the transfer; waiting for it to
    // finish would stall the test.
    HttpClient::getInstance().shutdown();
    EXPECT_TRUE(silent.waitForPeerClose());
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(abandoned.calls, 0);

    LocalHttpServer answering(LocalHttpServer::Mode::Answering, 200, "again");
    ASSERT_TRUE(answering.ok());
    Outcome next;
    // No explicit restart is made: the next send alone must bring the client back after shutdown.
    HttpClient::getInstance().send(next.request(answering.url("/"), "again"));
    ASSERT_TRUE(pumpUntil([&] { return next.calls > 0; }));
    EXPECT_TRUE(next.last.succeeded);
    EXPECT_EQ(bodyText(next.last), "again");
    EXPECT_EQ(abandoned.calls, 0);
}

// What a host on virtual time relies on: once idle, the response is already queued.
TEST_F(HttpClientTest, WaitForIdleReturnsWithTheResponseQueued) {
    LocalHttpServer server(LocalHttpServer::Mode::Answering, 200, "ready");
    ASSERT_TRUE(server.ok());
    Outcome outcome;
    HttpClient::getInstance().send(outcome.request(server.url("/v"), "v"));
    ASSERT_TRUE(HttpClient::getInstance().waitForIdle(30));
    EXPECT_EQ(HttpClient::getInstance().inFlight(), 0u);
    // A single drain is enough here, with no pump loop, because the response must already be in
    // the queue.
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(bodyText(outcome.last), "ready");
}

TEST_F(HttpClientTest, WaitForIdleGivesUpOnASilentServerAndCancelClearsIt) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    ASSERT_TRUE(silent.ok());
    Outcome outcome;
    const uint64_t id = HttpClient::getInstance().send(outcome.request(silent.url("/hang"), "hang"));
    ASSERT_TRUE(silent.waitForConnections(1));
    // The short limit runs out while the request is still open. Giving up must not cancel it, so
    // it still counts as in flight.
    EXPECT_FALSE(HttpClient::getInstance().waitForIdle(0.05));
    EXPECT_EQ(HttpClient::getInstance().inFlight(), 1u);
    HttpClient::getInstance().cancel(id);
    // Read straight after cancel, with no drain or wait between, so the count must drop before
    // cancel returns.
    EXPECT_EQ(HttpClient::getInstance().inFlight(), 0u);
    // With nothing in flight, even a zero limit reports idle.
    EXPECT_TRUE(HttpClient::getInstance().waitForIdle(0));
}

}  // namespace
