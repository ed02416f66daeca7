/*
 * Runs the HTTP manager against a small loopback server that records each request and answers it
 * from its own thread. A test sets the server's answer, starts a request and then drains the
 * main-thread queue in a loop until the manager's status leaves RUNNING. Holding the server keeps
 * a request in flight, so a test can cancel, terminate or ask again at a known moment. The fixture
 * points the writable path at a per-process temporary directory, where file responses are expected
 * to land.
 */
#include "framework/net/HttpMgr.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/fs/FileUtils.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ruk::net::HttpMgr;
using Status = HttpMgr::STATUS;
using Type = HttpMgr::REQUEST_TYPE;
using Action = HttpMgr::RESPONSE_ACTION;
namespace fs = std::filesystem;

// A one-thread HTTP/1.1 server on 127.0.0.1 that answers each connection with a fixed
// response, optionally held back until the test lets it go.
class LocalServer {
public:
    // What Handle parsed from one request. Headers are not kept.
    struct Seen {
        std::string method;
        std::string target;
        std::string body;
    };

    // Port 0 lets the system choose a free port. The thread starts only after listen has
    // succeeded, so a client can connect as soon as the constructor returns. On failure there is
    // no thread and m_Port stays 0.
    LocalServer() {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_Listen, 8) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        // Reads back the port the system chose, which arrives in network byte order.
        socklen_t len = sizeof addr;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }

    // The stop flag is set before Release, whose lock and notify then wake a Handle that is still
    // waiting. Shutting the socket down ends a blocked accept, and the join comes last because the
    // thread uses the members.
    ~LocalServer() {
        m_Stopping = true;
        Release();
        ::shutdown(m_Listen, SHUT_RDWR);
        ::close(m_Listen);
        if (m_Thread.joinable()) m_Thread.join();
    }

    // Handle reads these values only once its wait is over, so calling this while a request is
    // held changes the answer to that request too.
    void Respond(int status, std::string body) {
        std::lock_guard lock(m_Mutex);
        m_Status = status;
        m_Body = std::move(body);
    }
    // Requests are read but not answered until Release.
    void Hold() {
        std::lock_guard lock(m_Mutex);
        m_Held = true;
    }
    // The flag changes under the lock, and the notify follows after it is free, so the woken
    // thread can take the mutex at once.
    void Release() {
        {
            std::lock_guard lock(m_Mutex);
            m_Held = false;
        }
        m_Changed.notify_all();
    }

    // The part before the port is 17 characters long, and NoServerFails cuts the port out by that
    // number.
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    // Returns a copy, because the server thread may append at any time. A request appears here
    // before it is answered, so a size of 1 under Hold means it is in flight.
    [[nodiscard]] std::vector<Seen> Requests() const {
        std::lock_guard lock(m_Mutex);
        return m_Seen;
    }
    // Counts finished sends, which does not mean that the client has read the answer yet.
    [[nodiscard]] size_t Answered() const { return m_Answered; }

private:
    // Connections are handled one after another, so while one is held the next waits in the listen
    // backlog. A failed accept ends the thread.
    void Serve() {
        while (!m_Stopping) {
            const int fd = ::accept(m_Listen, nullptr, nullptr);
            if (fd < 0) return;
            Handle(fd);
            ::close(fd);
        }
    }

    // Reads the head up to the blank line, then as many body bytes as Content-Length states. A
    // peer that closes early is neither recorded nor counted as answered.
    void Handle(int fd) {
        std::string data;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<size_t>(n));
        }
        size_t contentLength = 0;
        std::istringstream head(data.substr(0, headEnd));
        Seen seen;
        head >> seen.method >> seen.target;
        // The first line read is only the rest of the request line. "Content-Length:" has 15
        // characters; stoul skips the space after it and stops at the carriage return.
        for (std::string line; std::getline(head, line);) {
            if (line.rfind("Content-Length:", 0) == 0 || line.rfind("content-length:", 0) == 0) {
                contentLength = std::stoul(line.substr(15));
            }
        }
        // The 4 skips the blank-line marker. With headEnd at 100 and the 7-byte body "a=1&b=2",
        // reading goes on until 111 bytes are there.
        while (data.size() < headEnd + 4 + contentLength) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<size_t>(n));
        }
        seen.body = data.substr(headEnd + 4, contentLength);

        std::unique_lock lock(m_Mutex);
        // Recorded before the wait so that tests can see a held request. The wait gives up the
        // mutex, which lets Requests, Respond and Release run meanwhile.
        m_Seen.push_back(seen);
        m_Changed.wait(lock, [this] { return !m_Held || m_Stopping; });
        const std::string response = "HTTP/1.1 " + std::to_string(m_Status) +
                                     " X\r\nContent-Length: " + std::to_string(m_Body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + m_Body;
        // Sending without the lock keeps the test thread from waiting on the socket. MSG_NOSIGNAL
        // turns a write to a client that has gone into an error instead of a SIGPIPE that would
        // end the process.
        lock.unlock();
        ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
        ++m_Answered;
    }

    int m_Listen = -1;
    uint16_t m_Port = 0;
    std::thread m_Thread;
    // The two atomics are shared between the threads without m_Mutex. The mutex guards the held
    // flag, the answer and the list of requests.
    std::atomic<bool> m_Stopping{false};
    std::atomic<size_t> m_Answered{0};
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Held = false;
    int m_Status = 200;
    std::string m_Body;
    std::vector<Seen> m_Seen;
};

class HttpMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Docs = fs::temp_directory_path() / ("httpmgr_test_" + std::to_string(::getpid()));
        fs::create_directories(m_Docs);
        // The old path is kept for TearDown, and the new one is in place before the manager is
        // created.
        m_PreviousWritable = eng::FileUtils::getInstance().getWritablePath();
        eng::FileUtils::getInstance().setWritablePath(m_Docs.string());
        HttpMgr::Terminate();
        ASSERT_TRUE(HttpMgr::Init());
    }
    void TearDown() override {
        HttpMgr::Terminate();
        // Runs what is still queued while the temporary directory and its path are in place, so it
        // does not carry over into the next test.
        eng::MainThreadQueue::getInstance().drain();
        eng::FileUtils::getInstance().setWritablePath(m_PreviousWritable);
        fs::remove_all(m_Docs);
    }

    // Runs the main-thread queue, as frames would, until `done` holds; bounded so a
    // broken client fails the test instead of hanging it.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            // Draining comes before the check, so a completion that is already queued counts in
            // the same round.
            eng::MainThreadQueue::getInstance().drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Returns true for a failed request as well as a successful one, so callers still check the
    // status.
    static bool PumpUntilDone() {
        return PumpUntil([] { return HttpMgr::GetStatus() != Status::RUNNING; });
    }

    fs::path m_Docs;
    std::string m_PreviousWritable;
};

// One response and how it must end. The file path is relative to the writable directory and is
// empty when the body stays in memory.
struct CompletionCase {
    std::string name;
    int serverStatus;
    Action action;
    std::string filePath;
    Status expected;
};

class HttpMgrCompletionTest : public HttpMgrTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(HttpMgrCompletionTest, ResponseEndsInItsStatus) {
    const CompletionCase& c = GetParam();
    LocalServer server;
    // The explicit length keeps the zero byte in the middle: 19 characters of JSON, the zero, 4
    // for "tail" and the literal's own terminator make 25. A body handled as a C string would come
    // back cut off at 19.
    const std::string body = std::string("[{\"1.0.1\": 248755}]\0tail", 25);
    server.Respond(c.serverStatus, body);

    HttpMgr::Request(Type::GET, server.Url("/mirel/version.json?v=1.0.1"), "ignored", c.filePath, c.action,
                     "version");
    // The queue has not been drained since the request, so it must still count as under way even
    // if the server has already answered.
    EXPECT_EQ(HttpMgr::GetStatus(), Status::RUNNING);
    EXPECT_TRUE(HttpMgr::IsPending());
    ASSERT_TRUE(PumpUntilDone());

    EXPECT_EQ(HttpMgr::GetStatus(), c.expected);
    EXPECT_FALSE(HttpMgr::IsPending());
    // The server's code is kept even when the request fails later on: a 200 whose file cannot be
    // written still reports 200.
    EXPECT_EQ(HttpMgr::GetResponseCode(), c.serverStatus);
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/mirel/version.json?v=1.0.1");
    EXPECT_EQ(seen[0].body, "") << "only a POST carries the body";

    EXPECT_EQ(HttpMgr::GetResponse(), c.expected == Status::IN_MEMORY ? body : std::string());
    const fs::path file = m_Docs / c.filePath;
    if (c.expected == Status::FILE_WRITTEN) {
        std::ifstream in(file, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, body);
    } else if (!c.filePath.empty()) {
        // For "../escaped.json" this looks beside the temporary directory, where nothing may
        // appear either.
        EXPECT_FALSE(fs::exists(file));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpMgrCompletionTest,
    ::testing::Values(
        CompletionCase{"memory", 200, Action::KEEP_MEMORY, "", Status::IN_MEMORY},
        CompletionCase{"file", 200, Action::WRITE_FILE, "version.json", Status::FILE_WRITTEN},
        CompletionCase{"fileInMissingDir", 200, Action::WRITE_FILE, "no/such/version.json",
                       Status::FILE_FAILED},
        CompletionCase{"fileOutsideDocs", 200, Action::WRITE_FILE, "../escaped.json", Status::FILE_FAILED},
        CompletionCase{"notFoundMemory", 404, Action::KEEP_MEMORY, "", Status::FAILED},
        CompletionCase{"serverErrorFile", 500, Action::WRITE_FILE, "version.json", Status::FAILED}),
    [](const auto& tc) { return tc.param.name; });

TEST_F(HttpMgrTest, PostCarriesItsBody) {
    LocalServer server;
    server.Respond(200, "ok");
    HttpMgr::Request(Type::POST, server.Url("/api"), "a=1&b=2", "", Action::KEEP_MEMORY, "post");
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(HttpMgr::GetStatus(), Status::IN_MEMORY);
    EXPECT_EQ(HttpMgr::GetResponse(), "ok");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "a=1&b=2");
}

TEST_F(HttpMgrTest, NoServerFails) {
    int port = 0;
    {
        // The server is destroyed at the end of this block, so nothing listens on its port when
        // the request goes out.
        LocalServer closed;  // learn a free port, then close it
        port = std::stoi(closed.Url("").substr(17));
    }
    HttpMgr::Request(Type::GET, "http://127.0.0.1:" + std::to_string(port) + "/", "", "", Action::KEEP_MEMORY,
                     "version");
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(HttpMgr::GetStatus(), Status::FAILED);
    EXPECT_EQ(HttpMgr::GetResponseCode(), 0);
}

TEST_F(HttpMgrTest, OneRequestAtATimeAndATagIsRequired) {
    EXPECT_EQ(HttpMgr::GetStatus(), Status::FAILED) << "nothing is under way before the first request";
    LocalServer server;
    server.Respond(200, "first");
    HttpMgr::Request(Type::GET, server.Url("/no-tag"), "", "", Action::KEEP_MEMORY, "");
    EXPECT_FALSE(HttpMgr::IsPending());
    EXPECT_EQ(HttpMgr::GetStatus(), Status::FAILED);

    server.Hold();
    HttpMgr::Request(Type::GET, server.Url("/first"), "", "", Action::KEEP_MEMORY, "first");
    // Waits until the server has read the first request, so the second one is certain to come
    // while the first is in flight.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    HttpMgr::Request(Type::GET, server.Url("/second"), "", "", Action::KEEP_MEMORY, "second");
    EXPECT_EQ(HttpMgr::GetPendingTag(), "first");
    server.Release();
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(HttpMgr::GetResponse(), "first");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/first");
}

TEST_F(HttpMgrTest, CancelledResponseIsIgnoredAndTheNextRequestGetsItsOwn) {
    LocalServer server;
    server.Respond(200, "stale");
    server.Hold();
    HttpMgr::Request(Type::GET, server.Url("/old"), "", "", Action::KEEP_MEMORY, "version");
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));

    // A tag that does not match leaves the request pending; only its own tag cancels it.
    HttpMgr::CancelResponse("other");
    EXPECT_TRUE(HttpMgr::IsPending());
    HttpMgr::CancelResponse("version");
    EXPECT_FALSE(HttpMgr::IsPending());

    server.Release();
    // The stale answer must be sent before Respond changes the body, or the old request would get
    // "fresh" as well. The new request reuses the tag, so the tag alone cannot tell the two
    // answers apart.
    ASSERT_TRUE(PumpUntil([&] { return server.Answered() == 1; }));
    server.Respond(200, "fresh");
    HttpMgr::Request(Type::GET, server.Url("/new"), "", "", Action::KEEP_MEMORY, "version");
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(HttpMgr::GetStatus(), Status::IN_MEMORY);
    EXPECT_EQ(HttpMgr::GetResponse(), "fresh");
}

TEST_F(HttpMgrTest, TerminateWithARequestInFlightDropsItsAnswer) {
    LocalServer server;
    server.Respond(200, "late");
    server.Hold();
    HttpMgr::Request(Type::GET, server.Url("/slow"), "", "late.json", Action::WRITE_FILE, "slow");
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    HttpMgr::Terminate();
    EXPECT_EQ(HttpMgr::GetInstance(), nullptr);
    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return server.Answered() == 1; }));

    ASSERT_TRUE(HttpMgr::Init());
    // Gives a completion left by the old manager the chance to run; it must not touch the new one
    // or write the file.
    for (int i = 0; i < 50; ++i) eng::MainThreadQueue::getInstance().drain();
    EXPECT_FALSE(HttpMgr::IsPending());
    EXPECT_EQ(HttpMgr::GetStatus(), Status::FAILED);
    EXPECT_FALSE(fs::exists(m_Docs / "late.json"));
}

TEST_F(HttpMgrTest, ReadTimeoutIsHandedToTheClient) {
    EXPECT_EQ(HttpMgr::GetTimeoutForConnect(), 10);
    EXPECT_EQ(HttpMgr::GetTimeoutForRead(), 30);
    HttpMgr::SetTimeoutForConnect(5);
    HttpMgr::SetTimeoutForRead(1);
    EXPECT_EQ(HttpMgr::GetTimeoutForConnect(), 5);
    EXPECT_EQ(HttpMgr::GetTimeoutForRead(), 1);

    LocalServer server;
    server.Respond(200, "never");
    // The server stays silent, so the read limit of 1 has to end the request before PumpUntil
    // gives up after 20 seconds.
    server.Hold();
    HttpMgr::Request(Type::GET, server.Url("/silent"), "", "", Action::KEEP_MEMORY, "silent");
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(HttpMgr::GetStatus(), Status::FAILED);
    server.Release();
}

}  // namespace
