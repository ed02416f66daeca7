#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse;

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with Post only
    std::string tag;                   // handed back in the response
    long connectTimeoutSeconds = 10;   // 0: the library's own limit
    long readTimeoutSeconds = 30;      // longest stretch without data once connected; 0: none
    // The whole exchange ends after connect + read time-outs (when either is set).
    std::function<void(const HttpResponse&)> callback;
};

struct HttpResponse {
    std::string tag;
    bool succeeded = false;  // the exchange completed with a 2xx status
    long statusCode = 0;     // 0 when no response arrived
    std::vector<char> body;
    std::string error;  // empty on success
};

class HttpWorker;

// Runs requests on a worker thread (in a browser, through the browser) and delivers each response on the main
// thread, through MainThreadQueue. Every request sent gets exactly one callback, failure included, unless it
// is cancelled or the client is shut down first. Only http and https are spoken. Main thread only.
class HttpClient {
public:
    // Larger bodies fail rather than fill the memory.
    static constexpr size_t kMaxResponseBytes = 32u * 1024u * 1024u;

    static HttpClient& getInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Answers the request's id (never 0).
    uint64_t send(HttpRequest request);
    // The callback of `id` never runs after this, even when its response is already queued.
    void cancel(uint64_t id);
    // Abandons every request in flight without calling back; the next send starts afresh.
    void shutdown();

    // Requests sent whose response has not yet been queued for the main thread.
    [[nodiscard]] size_t inFlight() const;
    // Blocks until nothing is in flight (true) or `maxSeconds` of real time pass (false).
    // A host on virtual time uses it so that the network takes no virtual time.
    bool waitForIdle(double maxSeconds);

private:
    struct Pending;

    HttpClient();
    ~HttpClient();

    // Queues the delivery of `id`'s response to the main thread.
    static void postCompletion(const std::weak_ptr<Pending>& pending, uint64_t id, HttpResponse response);

    std::shared_ptr<Pending> m_pending;
    std::unique_ptr<HttpWorker> m_worker;
};

}  // namespace eng
