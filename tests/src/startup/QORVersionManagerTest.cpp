/*
 * Fetches a version file from a local HTTP server through QORVersionManager and checks which flags
 * end up in m_Flags. A test sets m_Url, calls start() and then polls, draining the main-thread
 * queue before each complete(), until the request is finished. The manager is a single shared
 * instance, so it is destroyed and made anew around each test. A refused, failed or unreadable
 * answer must still finish and leave the flags as they were. The last tests feed the parser
 * directly, with no server.
 */
#include "StartupFixture.h"
#include "framework/net/HttpMgr.h"
#include "startup/QORVersionManager.h"

#include "engine/base/MainThreadQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// SetUp stores this in m_Flags, so finding it unchanged shows that no entry of the file was taken.
constexpr int kDefaultFlags = 248755;

// The server reads on its own thread; give it a bounded while to see the request.
bool waitForRequest(LocalHttpServer& server) {
    // At most 10000 sleeps of a millisecond, so about ten seconds or a little more before giving
    // up.
    for (int i = 0; i < 10000 && server.requests().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !server.requests().empty();
}

class VersionManagerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Removes an instance left from before, so no state, address or request carries over.
        QORVersionManager::destroyInstance();
        m_manager = QORVersionManager::getInstance();
        ASSERT_NE(m_manager, nullptr);
        // The version that the entries in the test files are matched against.
        m_manager->m_CurrentVersion = "1.0.1";
        m_manager->m_Flags = kDefaultFlags;
    }
    void TearDown() override {
        // Goes before the base TearDown, so a request still under way is dropped while the fixture
        // is intact.
        QORVersionManager::destroyInstance();
        GameFixture::TearDown();
    }

    // Polls as the init scene does, once per main-thread turn; the worker answers in real time.
    bool finish() {
        for (int i = 0; i < 10000; ++i) {
            // Draining first lets work queued for the main thread run before the state is asked.
            eng::MainThreadQueue::getInstance().drain();
            if (m_manager->complete()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    QORVersionManager* m_manager = nullptr;
};

TEST_F(VersionManagerTest, StartNeedsAnAddress) {
    // m_Url has not been set by the test, so start() refuses and the manager stays idle.
    EXPECT_FALSE(m_manager->start());
    EXPECT_EQ(m_manager->m_State, QORVersionManager::STATE_IDLE);
    EXPECT_FALSE(m_manager->complete());
    EXPECT_EQ(m_manager->m_Flags, kDefaultFlags);
}

TEST_F(VersionManagerTest, RequestAddressTimeoutsAndOneRequestAtATime) {
    // The version travels as the query; with no version the query is left out altogether, question
    // mark included.
    struct Case {
        const char* version;
        const char* requestLine;
    } cases[] = {
        {"1.0.1", "GET /mirel/version.json?v=1.0.1 HTTP/1.1\r\n"},
        {"", "GET /mirel/version.json HTTP/1.1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        LocalHttpServer server(LocalHttpServer::Mode::Silent);
        ASSERT_TRUE(server.ok());
        QORVersionManager::destroyInstance();
        // The old pointer is dead once the instance is destroyed, so it must be fetched again and
        // the settings made anew.
        m_manager = QORVersionManager::getInstance();
        m_manager->m_Url = server.url("/mirel/version.json");
        m_manager->m_CurrentVersion = c.version;
        m_manager->m_ConnectTimeout = 10;
        m_manager->m_ReadTimeout = 30;

        ASSERT_TRUE(m_manager->start());
        EXPECT_EQ(m_manager->m_State, QORVersionManager::STATE_REQUESTING);
        EXPECT_EQ(ruk::net::HttpMgr::GetTimeoutForConnect(), 10);
        EXPECT_EQ(ruk::net::HttpMgr::GetTimeoutForRead(), 30);
        EXPECT_EQ(ruk::net::HttpMgr::GetPendingTag(), "version");
        // A second start while the first is under way answers true and asks nothing new.
        EXPECT_TRUE(m_manager->start());
        // The request arrives on the server's thread, so its count and text can be read only after
        // this wait.
        ASSERT_TRUE(waitForRequest(server));
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_THAT(server.requests()[0], StartsWith(c.requestLine));
        // The server holds its answer: polling goes on answering false without waiting.
        for (int i = 0; i < 20; ++i) {
            eng::MainThreadQueue::getInstance().drain();
            EXPECT_FALSE(m_manager->complete());
        }
        QORVersionManager::destroyInstance();  // drops the request, so the next case can make its own
        EXPECT_FALSE(ruk::net::HttpMgr::IsPending());
    }
}

// One answer of the server and the flags expected after it. The name also becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct FileCase {
    const char* name;
    int status;
    const char* body;
    int flags;
};

// Lets a failure show the case by name; without it GoogleTest would print the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionFile : public VersionManagerTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(VersionFile, FlagsOfTheLastMatchingEntryOrTheDefault) {
    const FileCase& c = GetParam();
    LocalHttpServer server(LocalHttpServer::Mode::Answering, c.status, c.body);
    ASSERT_TRUE(server.ok());
    m_manager->m_Url = server.url("/mirel/version.json");
    ASSERT_TRUE(m_manager->start());
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_manager->m_State, QORVersionManager::STATE_FINISHED);
    EXPECT_EQ(m_manager->m_Flags, c.flags);
    EXPECT_TRUE(m_manager->complete());  // stays finished
}

// In last_match_wins, 1 is replaced by 3, the later entry for 1.0.1. An object counts by its first
// member only, so one starting with "0.9" does not match. Strings, fractions and 4294967296, which
// is 2^32 and too big for 32 bits, are passed over, and the 7 after them is taken. Zero is a real
// value, distinct from the default. A file cut short yields nothing, even though its one entry is
// whole, and an error status outweighs a good body.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFile,
    ::testing::Values(
        FileCase{"matching_entry", 200, R"([{"1.0.0": 1}, {"1.0.1": 12345}, {"1.0.2": 2}])", 12345},
        FileCase{"last_match_wins", 200, R"([{"1.0.1": 1}, {"1.0.0": 2}, {"1.0.1": 3}])", 3},
        FileCase{"zero_switches_everything_on", 200, R"([{"1.0.1": 0}])", 0},
        FileCase{"only_other_versions", 200, R"([{"1.0.0": 1}, {"1.0.2": 2}])", kDefaultFlags},
        FileCase{"only_the_first_member_counts", 200, R"([{"0.9": 1, "1.0.1": 2}])", kDefaultFlags},
        FileCase{
            "odd_elements_are_skipped", 200,
            R"([5, "1.0.1", {}, [{"1.0.1": 8}], {"1.0.1": "9"}, {"1.0.1": 1.5}, {"1.0.1": 4294967296}, {"1.0.1": 7}, null])",
            7},
        FileCase{"odd_elements_after_a_match_keep_it", 200,
                 R"([{"1.0.1": 7}, {"1.0.1": "9"}, {"1.0.1": true}])", 7},
        FileCase{"not_json", 200, "<html>maintenance</html>", kDefaultFlags},
        FileCase{"truncated_json", 200, R"([{"1.0.1": 5})", kDefaultFlags},
        FileCase{"empty_body", 200, "", kDefaultFlags},
        FileCase{"root_is_an_object", 200, R"({"1.0.1": 5})", kDefaultFlags},
        FileCase{"server_error", 500, R"([{"1.0.1": 5}])", kDefaultFlags},
        FileCase{"not_found", 404, R"([{"1.0.1": 5}])", kDefaultFlags}),
    [](const ::testing::TestParamInfo<FileCase>& tc) { return std::string(tc.param.name); });

TEST_F(VersionManagerTest, RefusedConnectionLeavesTheDefault) {
    test::RefusingPort port;
    m_manager->m_Url = "http://" + port.host() + "/mirel/version.json";
    // start() still answers true: the refusal shows up later, and polling must then finish instead
    // of waiting on.
    ASSERT_TRUE(m_manager->start());
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_manager->m_Flags, kDefaultFlags);
}

TEST_F(VersionManagerTest, ParsingBeforeTheAnswerChangesNothing) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    m_manager->m_Url = server.url("/mirel/version.json");
    ASSERT_TRUE(m_manager->start());
    // The silent server has sent nothing, so there is no answer to parse; the request must stay
    // under way.
    m_manager->parseJsonResponse();
    EXPECT_EQ(m_manager->m_Flags, kDefaultFlags);
    EXPECT_EQ(m_manager->m_State, QORVersionManager::STATE_REQUESTING);
}

// Runs `work` on a thread with a 1 MiB stack, as a phone's worker thread has.
void onSmallStack(const std::function<void()>& work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t thread;
    // pthread_create takes a plain function pointer, so the lambda captures nothing and gets the
    // work through its argument. Joining below keeps the referenced work alive until the thread is
    // done.
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// "[{"1.0.0": 1}, … , {"1.0.1": 5}]" of at least `bytes` bytes.
std::string fileOfSize(size_t bytes) {
    // The 13 is the length of the closing entry with its bracket, and each filler is 14 bytes, so
    // the result exceeds the request by at most 13. Asking for the limit less 16 thus gives at
    // most the limit less 3.
    std::string body = "[";
    while (body.size() + 13 < bytes) body += R"({"1.0.0": 1}, )";
    return body + R"({"1.0.1": 5}])";
}

TEST_F(VersionManagerTest, HostileFilesNeitherCrashNorStallAndLeaveTheDefault) {
    // A 1 MiB stack leaves about 35 bytes for each of 30000 levels, too little for a parser that
    // calls itself once per level. Both sized files end in a matching entry worth 5, so the
    // default shows that the bigger one was refused, not merely unmatched.
    struct Case {
        const char* name;
        std::string body;
        int flags;
    } cases[] = {
        {"nested_deeper_than_the_stack", std::string(30000, '[') + std::string(30000, ']'), kDefaultFlags},
        {"unclosed_nesting", std::string(200000, '['), kDefaultFlags},
        {"over_the_size_limit", fileOfSize(QORVersionManager::MAX_FILE_BYTES + 1), kDefaultFlags},
        {"just_within_the_limit", fileOfSize(QORVersionManager::MAX_FILE_BYTES - 16), 5},
    };
    // The nesting must reach the parser, not the size limit.
    ASSERT_LE(cases[0].body.size(), QORVersionManager::MAX_FILE_BYTES);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one manager, so the result of the last one is wiped first.
        m_manager->m_Flags = kDefaultFlags;
        onSmallStack([&] { m_manager->parseVersionFile(c.body); });
        EXPECT_EQ(m_manager->m_Flags, c.flags);
    }
}

}  // namespace
